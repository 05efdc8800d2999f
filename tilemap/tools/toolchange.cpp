/*
 * Turns a tool's edit into a document change by moving it in.
 */
#include "toolchange.h"

MapDocument::Change toolChange(MapEdit edit, MapToolHost&)
{
    return {std::move(edit)};
}
