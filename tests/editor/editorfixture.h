#pragma once

#include "cellgrid.h"
#include "editorsettings.h"
#include "form1.h"
#include "form2.h"
#include "scriptedplatform.h"
#include "tempfolder.h"
#include "texturefolder.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <memory>

// A started terrain editor in a program folder of its own, with flat-coloured textures,
// keeping its settings there too.
class EditorTest : public ::testing::Test {
protected:
    explicit EditorTest(const EditorSettings& settings = tolvekSettings())
        : settings(settings)
        , platform(settings.applicationTitle, folder.path())
    {
        writeTextures(folder.path(), settings.textureFolder, settings.palettePictures);
        // What the windows keep for the next start stays in this test's folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.path() + "/settings"));
    }

    void start()
    {
        form = std::make_unique<Form1>(platform, settings);
        form->load();
    }

    std::string programFile(const std::string& name) const { return folder.path() + "/" + name; }
    std::uint32_t viewColour(int index) const { return centreColour(form->tileView()->cell(index).picture); }
    std::uint32_t paletteColour(int index) const { return centreColour(form->palette()->cells()->cell(index).picture); }

    const EditorSettings& settings;
    TempFolder folder;
    ScriptedPlatform platform;
    std::unique_ptr<Form1> form;
};

inline constexpr std::uint32_t black = 0xFF000000u;
