#pragma once

#include "platform.h"

class QMessageBox;

namespace platform {

// The platform of the running programs: Qt's dialogs and message boxes.
class QtPlatform : public Platform {
public:
    QtPlatform(QString applicationTitle, std::string programFolder);

    // The game folder is known only once the platform has asked for it.
    void setProgramFolder(std::string folder) { programFolder_ = std::move(folder); }

    QString applicationTitle() const override { return applicationTitle_; }
    std::string programFolder() const override { return programFolder_; }
    std::string stateFolder() const override;
    QRect availableArea(const QWidget& window) const override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    MessageAnswer messageBox(const QString& prompt, MessageButtons buttons, const QString& title) override;
    int choice(const QString& prompt, const QStringList& choices, const QString& title) override;
    bool showOpen(FileDialog& dialog) override;
    bool showSave(FileDialog& dialog) override;
    std::optional<std::string> chooseFolder(const QString& title) override;
    void beep() override;
    bool startProgram(const QString& path) override;
    void processEvents() override;
    void endProgram() override;

private:
    QString titleOr(const QString& title) const { return title.isEmpty() ? applicationTitle_ : title; }
    bool showFileDialog(FileDialog& dialog, bool save);
    // Widens a box so that its title bar shows the whole title.
    static void makeRoomForTitle(QMessageBox& box);

    QString applicationTitle_;
    std::string programFolder_;
};

} // namespace platform
