/*
 * Builds three small windows of fixed help text. Each constructor passes its name, caption and
 * size to the HelpWindow constructor, which sets up the window, and then adds its own boxes and
 * labels from top to bottom. Sizes and places are given in twips and converted on the way to Qt.
 * The controls are children of their window, which deletes them, so no pointer to them is kept.
 */
#include "helpwindows.h"

#include "twips.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Names a control of a help window and puts it at its place, given in twips.
void place(QWidget* control, const QString& name, const QRect& twips)
{
    control->setObjectName(name);
    control->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

} // namespace

HelpWindow::HelpWindow(const QString& name, const QString& caption, const QSize& sizeTwips, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    // No layout manages the controls, so a window the user could resize would leave them where
    // they are.
    setFixedSize(twipsSize(sizeTwips.width(), sizeTwips.height()));
    // The light colour of 3-D edges, behind the window and in its text boxes alike.
    QPalette light = palette();
    light.setColor(QPalette::Window, light.color(QPalette::Light));
    light.setColor(QPalette::Base, light.color(QPalette::Light));
    // The controls are added after this and inherit the palette and the font from the window.
    setPalette(light);
    setAutoFillBackground(true);
    // The places were laid out for an 8-point font; a larger one hides lines.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
}

void HelpWindow::addTextBox(const QString& name, const QRect& twips, const QStringList& lines)
{
    // Every line ends with a line end, the last one too.
    QString text;
    // Two lines "2" and "x" become "2\nx\n", so the box shows an empty line below them.
    for (const QString& line : lines)
        text += line + u'\n';
    auto* box = new QPlainTextEdit(text, this);
    place(box, name, twips);
    box->setReadOnly(true);
    box->document()->setDocumentMargin(2);
    // A line wider than the box wraps, so nothing is cut off without the bar.
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void HelpWindow::addLabel(const QString& name, const QRect& twips, const QString& text)
{
    place(new QLabel(text, this), name, twips);
}

// The last box ends at 2640 + 735 = 3375 twips, 120 above the window's bottom at 3495; a further
// box needs a taller window.
Form3::Form3(QWidget* parent)
    : HelpWindow("Form3", "Aide Personnage", {4635, 3495}, parent)
{
    addTextBox("Text1", {120, 120, 4455, 975},
        {"[perso X] [Perso Y]", "[Nombre de Perso]", "pour chaque perso :",
            "[X] [Y] [Type] [Sens de Départ] [Inteligence] [action] [param]"});
    addLabel("Label1", {120, 1200, 1575, 255}, "Exemple :");
    addTextBox("Text2", {120, 1440, 4455, 855}, {"23 13", "2", "16 14 5 2 1 2 miren.txt", "22 19 6 2 1 2  dorvan.txt"});
    addLabel("Label2", {120, 2400, 495, 255}, "AI :");
    addTextBox("Text3", {120, 2640, 4455, 735}, {"0 = Imobile", "1 = Ce promene"});
}

// The only box has the window's own size and fills it.
Form4::Form4(QWidget* parent)
    : HelpWindow("Form4", "Aide Paroles", {3015, 735}, parent)
{
    addTextBox("Text1", {0, 0, 3015, 735},
        {"Chaque ligne correspond a une parole.", "La première ligne est le textequi s'affiche",
            "quand on s'adresse à une personne."});
}

Form5::Form5(QWidget* parent)
    : HelpWindow("Form5", "Aide Scripte", {3240, 3165}, parent)
{
    addTextBox("Text1", {120, 120, 3015, 735},
        {"[nombre de scripte]", "pour chaque scripte", "[X] [Y] [Type]  [commande] [var1] [var3]"});
    addLabel("Label1", {120, 960, 2535, 255}, "Exmple :");
    addTextBox("Text2", {120, 1200, 3015, 735}, {"2", "10 15 2 miren.txt 0 0", "20 56 3 maison1 10 10"});
    addLabel("Label2", {120, 2040, 1095, 255}, "Type :");
    addTextBox("Text3", {120, 2280, 3015, 855},
        {"1 = jouer un son (pas de var)", "2 = Afficher un texte (pas de var)", "3 = téléporter (var1=x, var2=y)"});
}
