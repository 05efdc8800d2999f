#pragma once

#include "mapdocument.h"

class MapToolHost;

// The document's change for a tool's edit, with the pictures its cells show before
// and after it, each its code's block. It goes once the document's changes hold codes
// only, and the tools give the edit alone.
MapDocument::Change toolChange(MapEdit edit, MapToolHost& host);
