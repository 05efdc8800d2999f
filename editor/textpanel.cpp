/*
 * Shows the character, script and dialogue texts in boxes and reads and writes their files. The
 * document holds the texts: typing goes from a box to typeText, and a text replaced elsewhere
 * comes back through textReplaced to showText, which blocks the box's signals so that it does not
 * return as typing. Saving writes the document's text, not the box's. The load and save methods
 * return a message, empty on success, which the panel's buttons show through reportFailure.
 */
#include "textpanel.h"

#include "datafilenames.h"
#include "fileio.h"
#include "filemessages.h"
#include "keptonscreen.h"
#include "helpwindows.h"
#include "platform.h"
#include "terraindocument.h"
#include "textfile.h"
#include "twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QPushButton>

namespace {

// Text boxes hold their lines separated by "\n"; the files by CR LF.
std::string fileTextOf(const QPlainTextEdit* box)
{
    // toPlainText separates lines by "\n" alone, so no CR is doubled: "a\nb" becomes "a\r\nb".
    return box->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toStdString();
}

QString boxTextOf(const std::string& text)
{
    // The pairs must go first: replacing each lone CR before them would turn "a\r\nb" into
    // "a\n\nb", with an empty line too many.
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QLabel* heading(const QString& caption, const QRect& twips, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    // The QRect only carries four numbers in twips; twipsRect makes the widget's geometry of them.
    label->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font("Arial");
    font.setPointSizeF(9.75);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton* button(const QString& name, const QString& caption, int left, int top, QWidget* parent)
{
    auto* pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(name);
    pushButton->setGeometry(twipsRect(left, top, 975, 255));
    return pushButton;
}

QPlainTextEdit* textBox(const QString& name, const QRect& twips, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return box;
}

} // namespace

Frame2::Frame2(platform::Platform& platform, TerrainDocument& document, QWidget* parent)
    : QGroupBox("Texte", parent)
    , platform_(platform)
    , document_(document)
{
    setObjectName("Frame2");
    heading("Perso", QRect(240, 240, 1695, 255), this)->setObjectName("Label1");
    connect(button("Command2", "Enregister", 120, 480, this), &QPushButton::clicked, this,
        [this] { reportFailure(saveCharacterFile()); });
    connect(button("Command3", "Aide", 1080, 480, this), &QPushButton::clicked, this, &Frame2::showCharacterHelp);
    text1_ = textBox("Text1", QRect(120, 840, 1935, 4575), this);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    heading("Scripte Terrain", QRect(2400, 240, 1695, 255), this)->setObjectName("Label3");
    connect(button("Command1", "Enregister", 2280, 480, this), &QPushButton::clicked, this,
        [this] { reportFailure(saveScriptFile()); });
    connect(button("Command7", "Aide", 3240, 480, this), &QPushButton::clicked, this, &Frame2::showScriptHelp);
    text4_ = textBox("Text4", QRect(2160, 840, 3015, 2055), this);

    heading("Paroles", QRect(2280, 2880, 1695, 255), this)->setObjectName("Label2");
    connect(button("Command5", "Charger", 2160, 3120, this), &QPushButton::clicked, this,
        [this] { reportFailure(loadDialogueFile()); });
    connect(button("Command6", "Enregister", 3120, 3120, this), &QPushButton::clicked, this,
        [this] { reportFailure(saveDialogueFile()); });
    connect(button("Command4", "Aide", 4080, 3120, this), &QPushButton::clicked, this, &Frame2::showDialogueHelp);
    text3_ = new QLineEdit(QString::fromStdString(document.text(core::TextField::dialogueFile).text), this);
    text3_->setObjectName("Text3");
    text3_->setGeometry(twipsRect(2160, 3480, 3015, 285));
    text2_ = textBox("Text2", QRect(2160, 3840, 3015, 1575), this);

    // The dialogue's file name is not in this list because text3_ received it when it was made.
    for (const auto field : {core::TextField::character, core::TextField::script, core::TextField::dialogue})
        showText(field);
    follow(text1_, core::TextField::character);
    follow(text4_, core::TextField::script);
    follow(text2_, core::TextField::dialogue);
    // The file name is a text of the document like the others, so typing it is reported in the
    // same way.
    connect(text3_, &QLineEdit::textChanged, this,
        [this](const QString& name) { document_.typeText(core::TextField::dialogueFile, name.toStdString()); });
    connect(&document_, &TerrainDocument::textReplaced, this, &Frame2::showText);
}

void Frame2::follow(QPlainTextEdit* box, core::TextField field)
{
    // The whole text is handed over at each change, already with the CR LF of the files, so the
    // document's copy keeps up with the box and saveText need not look at it.
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, field] { document_.typeText(field, fileTextOf(box)); });
}

void Frame2::showText(core::TextField field)
{
    const std::string& text = document_.text(field).text;
    if (field == core::TextField::dialogueFile) {
        // Without the blocker, textChanged would report the name to the document as typed by the
        // user.
        const QSignalBlocker blocker(text3_);
        text3_->setText(QString::fromStdString(text));
        return;
    }
    QPlainTextEdit* box = field == core::TextField::character ? text1_ : field == core::TextField::script ? text4_ : text2_;
    // Compared in the form the document holds, with CR LF. Setting an equal text again would lose
    // the box's cursor and its own undo steps for nothing.
    if (fileTextOf(box) == text)
        return;
    const QSignalBlocker blocker(box);
    box->setPlainText(boxTextOf(text));
}

std::string Frame2::projectFile(const char* extension) const
{
    // The extension brings its own dot: with ".per", a project named "foret" gives data/foret.per
    // in the program's folder.
    return platform_.programFolder() + "/data/" + document_.projectName() + extension;
}

std::string Frame2::dialogueFile() const
{
    // The name is used as it stands in the box; both callers pass it through dialogueNameProblem
    // first.
    return platform_.programFolder() + "/data/parole/" + text3_->text().toStdString();
}

QString Frame2::saveText(const std::string& path, core::TextField field)
{
    // One copy serves both the write and takeText, so what the document marks as saved is the text
    // that was written.
    const std::string text = document_.text(field).text;
    if (const auto error = core::writeFileAtomically(path, core::textFileBytes(text)))
        return cannotSaveMessage(*error);
    // Reached only after a successful write: a failed one leaves the text unsaved in the document.
    document_.takeText(field, text);
    return {};
}

QString Frame2::loadText(const std::string& path, core::TextField field)
{
    std::string bytes;
    // The bytes go to a local string first, so a file that cannot be read leaves the document's
    // text alone.
    if (const auto error = core::readWholeFile(path, bytes))
        return cannotOpenMessage(*error);
    document_.takeText(field, core::textOfFile(bytes));
    return {};
}

QString Frame2::saveProjectText(const char* extension, core::TextField field)
{
    // The file is named after the project, so the name is checked before a path is made of it.
    if (const auto problem = projectNameProblem(QString::fromStdString(document_.projectName())))
        return *problem + " Le fichier n'a pas été enregistré.";
    return saveText(projectFile(extension), field);
}

QString Frame2::saveCharacterFile()
{
    return saveProjectText(".per", core::TextField::character);
}

QString Frame2::saveScriptFile()
{
    return saveProjectText(".scp", core::TextField::script);
}

QString Frame2::loadCharacterFile()
{
    // The panel has a load button for the dialogue alone; this text and the script have none, and
    // their failures go back to the caller.
    return loadText(projectFile(".per"), core::TextField::character);
}

QString Frame2::loadScriptFile()
{
    return loadText(projectFile(".scp"), core::TextField::script);
}

QString Frame2::loadDialogueFile()
{
    // A name with a problem stops the load before any file is read, and the dialogue stays as it
    // was.
    if (const auto problem = dialogueNameProblem(text3_->text()))
        return *problem + " Le texte n'a pas changé.";
    return loadText(dialogueFile(), core::TextField::dialogue);
}

QString Frame2::saveDialogueFile()
{
    if (const auto problem = dialogueNameProblem(text3_->text()))
        return *problem + " Le fichier n'a pas été enregistré.";
    return saveText(dialogueFile(), core::TextField::dialogue);
}

std::string Frame2::characterText() const
{
    return document_.text(core::TextField::character).text;
}

std::string Frame2::scriptText() const
{
    return document_.text(core::TextField::script).text;
}

std::string Frame2::dialogueText() const
{
    return document_.text(core::TextField::dialogue).text;
}

void Frame2::setCharacterText(const std::string& text)
{
    // takeText rather than typeText: a text given here counts as what its file holds, so it does
    // not become an unsaved change.
    document_.takeText(core::TextField::character, text);
}

void Frame2::setScriptText(const std::string& text)
{
    document_.takeText(core::TextField::script, text);
}

void Frame2::reportFailure(const QString& problem)
{
    // An empty message means success and shows nothing, so the buttons can pass every result
    // straight in.
    if (!problem.isEmpty())
        platform_.messageBox(problem, platform::MessageButtons::okWarning);
}

void Frame2::showHelp(QPointer<QWidget>& window, const std::function<QWidget*()>& make)
{
    // A window deletes itself when closed, which sets the QPointer to null; the next request then
    // makes a new one. While it is open, the same window is used again.
    if (!window) {
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Where the window manager puts it: over the main window, it would hide the
        // panel's buttons.
        window->show();
        new KeptOnScreen(window, platform_);
    }
    // For a window already open, this brings it to the front; show also brings back one that was
    // hidden.
    window->show();
    window->raise();
}

void Frame2::showCharacterHelp()
{
    // The lambda runs only when no such window is open. Its window() is the panel's top-level
    // window, not the pointer of the same name in showHelp.
    showHelp(form3_, [this] { return new Form3(window()); });
}

void Frame2::showScriptHelp()
{
    showHelp(form5_, [this] { return new Form5(window()); });
}

void Frame2::showDialogueHelp()
{
    showHelp(form4_, [this] { return new Form4(window()); });
}
