#pragma once

#include "scriptedplatform.h"
#include "tempfolder.h"

// The platform with its state folder in `folder`, so that a window made on it journals
// its document's changes as the programs do, and never into the user's own state folder.
inline ScriptedPlatform& journaling(ScriptedPlatform& platform, const TempFolder& folder)
{
    platform.setStateFolder(folder.file("state"));
    return platform;
}
