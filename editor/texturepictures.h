#pragma once

#include <QImage>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct EditorSettings;
namespace platform {
class Platform;
}

// The texture pictures of the program folder, each loaded from its file the first time
// a view shows it and kept from then on, with the picture of the cells outside the
// terrain. A picture that cannot be loaded is kept as a null one. After the files were
// replaced, they are loaded again as they are shown.
class TexturePictures {
public:
    TexturePictures(const platform::Platform& platform, const EditorSettings& settings);

    const QImage& texture(std::int16_t number);
    const QImage& black();
    // The files were replaced: every picture is loaded again.
    void forget();

private:
    const platform::Platform& platform_;
    const EditorSettings& settings_;
    std::map<std::int16_t, QImage> textures_;
    std::optional<QImage> black_;
};
