#ifndef COMTEXTMODULE_H
#define COMTEXTMODULE_H

#include "message/ComParentTextModule.h"

#include <QSize>

// The fixed-text element (mtype 0): a string typed by the user, laid out
// proportionally in the element's font, measured by its real advance.
//
// One family (ExactHeightFamily, compared exactly, case-sensitive) is laid
// out by the exact-height rule: its line box is exactly pixelSize dots high,
// with the baseline at int(0.74 * pixelSize + 0.5) dots below the top,
// whether that font is installed or Qt substitutes another.
class ComTextModule : public ComParentTextModule
{
    Q_OBJECT
public:
    explicit ComTextModule(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("TextModule"); }
    // The text base's members plus "text", always.
    QJsonObject toJson(bool all) override;
    // The text base's members, then "text", then updateSize().
    bool fromJson(const QJsonObject &obj) override;
    ModuleType mtype() const override { return TextType; }
    // The bounding box of the text box turned by direc, of any angle, truncated.
    void updateSize() override;
    // Format_Grayscale8, black on white, antialiased, turned by direc; an
    // empty text gives a null image.
    QImage image() const override;
    bool drawable() const override;
    QString text() const override { return m_text; } // "text"

    void setText(const QString &text);
    // The unrotated extent of the text: its advance (letter spacing included)
    // by the font's height, or by pixelSize under the exact-height rule;
    // (0, 0) when empty.
    QSize textSize() const;

    // The family name, as message files carry it, that the exact-height
    // rule applies to.
    static constexpr const char *ExactHeightFamily = "Consolas";
    // Whether family is laid out by the exact-height rule.
    static bool hasExactHeight(const QString &family);

private:
    Q_DISABLE_COPY(ComTextModule)

    // The last extent textSize() measured and what it measured: a text is
    // measured as it is read, drawn and shown, and laying it out was a
    // fifth of the time a message of a hundred long texts took to open.
    struct Measured
    {
        QString text;
        QString family;
        int pixelSize = 0;
        int letterSpace = 0;
        int fonts = -1; // FontRegistry::generation()
        QSize size;
    };

    QString m_text;
    mutable Measured m_measured;
};

#endif // COMTEXTMODULE_H
