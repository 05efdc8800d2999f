/*
 * Builds each of the three help windows from a table and compares its caption, size, text boxes
 * and labels with the expected ones. A case holds a factory and the expected contents; the one
 * loop creates the window, counts its children by type, then looks each one up by object name. No
 * event loop or shown window is needed, since everything compared is set on construction.
 */
#include "helpwindows.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

namespace {

// Describes a text box or a label alike; which of the two it is follows from the list of the case
// that holds it.
struct Control {
    const char* name;
    QRect pixels;
    QString text; // in a text box, its lines each ended by CR LF
};

struct HelpCase {
    // A factory rather than a window, so that each window is built when its turn comes and
    // destroyed at the end of that turn.
    std::function<std::unique_ptr<QWidget>()> make;
    QString caption;
    QSize size;
    std::vector<Control> textBoxes;
    std::vector<Control> labels;
};

TEST(HelpWindows, ShowTheirFixedTextsAtTheirPlaces)
{
    const HelpCase cases[] = {
        {[] { return std::make_unique<Form3>(nullptr); }, "Aide Personnage", {309, 233},
            {{"Text1", {8, 8, 297, 65},
                 "[perso X] [Perso Y]\r\n[Nombre de Perso]\r\npour chaque perso :\r\n"
                 "[X] [Y] [Type] [Sens de Départ] [Inteligence] [action] [param]\r\n"},
                {"Text2", {8, 96, 297, 57}, "23 13\r\n2\r\n16 14 5 2 1 2 miren.txt\r\n22 19 6 2 1 2  dorvan.txt\r\n"},
                {"Text3", {8, 176, 297, 49}, "0 = Imobile\r\n1 = Ce promene\r\n"}},
            {{"Label1", {8, 80, 105, 17}, "Exemple :"}, {"Label2", {8, 160, 33, 17}, "AI :"}}},
        {[] { return std::make_unique<Form4>(nullptr); }, "Aide Paroles", {201, 49},
            {{"Text1", {0, 0, 201, 49},
                "Chaque ligne correspond a une parole.\r\nLa première ligne est le textequi s'affiche\r\n"
                "quand on s'adresse à une personne.\r\n"}},
            {}},
        {[] { return std::make_unique<Form5>(nullptr); }, "Aide Scripte", {216, 211},
            {{"Text1", {8, 8, 201, 49}, "[nombre de scripte]\r\npour chaque scripte\r\n[X] [Y] [Type]  [commande] [var1] [var3]\r\n"},
                {"Text2", {8, 80, 201, 49}, "2\r\n10 15 2 miren.txt 0 0\r\n20 56 3 maison1 10 10\r\n"},
                {"Text3", {8, 152, 201, 57},
                    "1 = jouer un son (pas de var)\r\n2 = Afficher un texte (pas de var)\r\n3 = téléporter (var1=x, var2=y)\r\n"}},
            {{"Label1", {8, 64, 169, 17}, "Exmple :"}, {"Label2", {8, 136, 73, 17}, "Type :"}}},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const auto window = c.make();
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->size(), c.size);
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a fixed size";
        // The loops below look up just the names listed, so an extra box or label would go unseen
        // without these counts.
        EXPECT_EQ(window->findChildren<QPlainTextEdit*>().size(), qsizetype(c.textBoxes.size()));
        EXPECT_EQ(window->findChildren<QLabel*>().size(), qsizetype(c.labels.size()));
        for (const Control& expected : c.textBoxes) {
            const auto* box = window->findChild<QPlainTextEdit*>(expected.name);
            // An assertion that stops the test, because the lines after it dereference the
            // pointer.
            ASSERT_NE(box, nullptr) << expected.name;
            EXPECT_EQ(box->geometry(), expected.pixels) << expected.name;
            // A text box holds a line end as "\n", as the text panel's boxes do.
            EXPECT_EQ(box->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toStdString(), expected.text.toStdString())
                << expected.name;
            // Read-only boxes keep the help text from being edited by the user.
            EXPECT_TRUE(box->isReadOnly()) << expected.name;
        }
        for (const Control& expected : c.labels) {
            const auto* label = window->findChild<QLabel*>(expected.name);
            ASSERT_NE(label, nullptr) << expected.name;
            EXPECT_EQ(label->geometry(), expected.pixels) << expected.name;
            EXPECT_EQ(label->text(), expected.text) << expected.name;
        }
    }
}

} // namespace
