#include "helpwindows.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

namespace {

struct Control {
    const char* name;
    QRect pixels;
    QString text; // lines separated by \n in a text box
};

struct HelpCase {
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
                 "[perso X] [Perso Y]\n[Nombre de Perso]\npour chaque perso :\n"
                 "[X] [Y] [Type] [Sens de Départ] [Inteligence] [action] [param]"},
                {"Text2", {8, 96, 297, 57}, "23 13\n2\n16 14 5 2 1 2 miren.txt\n22 19 6 2 1 2  dorvan.txt"},
                {"Text3", {8, 176, 297, 49}, "0 = Imobile\n1 = Ce promene"}},
            {{"Label1", {8, 80, 105, 17}, "Exemple :"}, {"Label2", {8, 160, 33, 17}, "AI :"}}},
        {[] { return std::make_unique<Form4>(nullptr); }, "Aide Paroles", {201, 49},
            {{"Text1", {0, 0, 201, 49},
                "Chaque ligne correspond a une parole.\nLa première ligne est le textequi s'affiche\n"
                "quand on s'adresse à une personne."}},
            {}},
        {[] { return std::make_unique<Form5>(nullptr); }, "Aide Scripte", {216, 211},
            {{"Text1", {8, 8, 201, 49}, "[nombre de scripte]\npour chaque scripte\n[X] [Y] [Type]  [commande] [var1] [var3]"},
                {"Text2", {8, 80, 201, 49}, "2\n10 15 2 miren.txt 0 0\n20 56 3 maison1 10 10"},
                {"Text3", {8, 152, 201, 57},
                    "1 = jouer un son (pas de var)\n2 = Afficher un texte (pas de var)\n3 = téléporter (var1=x, var2=y)"}},
            {{"Label1", {8, 64, 169, 17}, "Exmple :"}, {"Label2", {8, 136, 73, 17}, "Type :"}}},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const auto window = c.make();
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->size(), c.size);
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a fixed size";
        EXPECT_EQ(window->findChildren<QPlainTextEdit*>().size(), qsizetype(c.textBoxes.size()));
        EXPECT_EQ(window->findChildren<QLabel*>().size(), qsizetype(c.labels.size()));
        for (const Control& expected : c.textBoxes) {
            const auto* box = window->findChild<QPlainTextEdit*>(expected.name);
            ASSERT_NE(box, nullptr) << expected.name;
            EXPECT_EQ(box->geometry(), expected.pixels) << expected.name;
            EXPECT_EQ(box->toPlainText(), expected.text) << expected.name;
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
