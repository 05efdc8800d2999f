#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

// A small fixed-size window that explains one of the project's text files: fixed texts
// in read-only text boxes, with labels between them.
class HelpWindow : public QWidget {
    Q_OBJECT

protected:
    HelpWindow(const QString& name, const QString& caption, const QSize& sizeTwips, QWidget* parent);

    // A multi-line text box showing `lines`, each ended by a line end, placed in twips.
    void addTextBox(const QString& name, const QRect& twips, const QStringList& lines);
    void addLabel(const QString& name, const QRect& twips, const QString& text);
};

// Help on the character file.
class Form3 : public HelpWindow {
    Q_OBJECT

public:
    explicit Form3(QWidget* parent);
};

// Help on the dialogue files.
class Form4 : public HelpWindow {
    Q_OBJECT

public:
    explicit Form4(QWidget* parent);
};

// Help on the script file.
class Form5 : public HelpWindow {
    Q_OBJECT

public:
    explicit Form5(QWidget* parent);
};
