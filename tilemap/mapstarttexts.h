#pragma once

#include "startoptions.h"

// brannicoskaro's answers to its command line, in English.
platform::StartTexts mapEditorStartTexts();
