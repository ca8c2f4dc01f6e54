// The combining marks a text stacks on one character: the characters that
// show nothing (Default_Ignorable_Code_Point) and the stacks counted across
// them; what one character carries and one text holds of both.
#include "StackedMarks.h"
#include "TestMain.h"

#include "model/TextMarks.h"

class TestTextMarks : public QObject
{
    Q_OBJECT
private slots:
    void defaultIgnorables_data();
    void defaultIgnorables();
    void defaultIgnorableCount();
    void markStacks_data();
    void markStacks();
    void carriedAndHeld_data();
    void carriedAndHeld();
    void cells_data();
    void cells();
};

void TestTextMarks::defaultIgnorables_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<bool>("ignorable");

    // Each range's ends and the code points just outside them.
    QTest::newRow("NUL") << 0x0000u << false;
    QTest::newRow("a") << uint('a') << false;
    QTest::newRow("U+00AC") << 0x00ACu << false;
    QTest::newRow("soft hyphen") << 0x00ADu << true;
    QTest::newRow("U+00AE") << 0x00AEu << false;
    QTest::newRow("combining acute (a mark that shows)") << 0x0301u << false;
    QTest::newRow("combining grapheme joiner") << 0x034Fu << true;
    QTest::newRow("Arabic letter mark") << 0x061Cu << true;
    QTest::newRow("U+115E") << 0x115Eu << false;
    QTest::newRow("Hangul jungseong filler") << 0x1160u << true;
    QTest::newRow("U+1161") << 0x1161u << false;
    QTest::newRow("U+180A") << 0x180Au << false;
    QTest::newRow("Mongolian free variation selector 1") << 0x180Bu << true;
    QTest::newRow("Mongolian free variation selector 4") << 0x180Fu << true;
    QTest::newRow("U+1810") << 0x1810u << false;
    QTest::newRow("U+200A") << 0x200Au << false;
    QTest::newRow("zero width space") << 0x200Bu << true;
    QTest::newRow("right-to-left mark") << 0x200Fu << true;
    QTest::newRow("hyphen U+2010") << 0x2010u << false;
    QTest::newRow("U+2029") << 0x2029u << false;
    QTest::newRow("left-to-right embedding") << 0x202Au << true;
    QTest::newRow("right-to-left override") << 0x202Eu << true;
    QTest::newRow("U+202F") << 0x202Fu << false;
    QTest::newRow("U+205F") << 0x205Fu << false;
    QTest::newRow("word joiner") << 0x2060u << true;
    QTest::newRow("reserved U+2065") << 0x2065u << true;
    QTest::newRow("nominal digit shapes") << 0x206Fu << true;
    QTest::newRow("superscript zero U+2070") << 0x2070u << false;
    QTest::newRow("Hangul filler") << 0x3164u << true;
    QTest::newRow("U+FDFF") << 0xFDFFu << false;
    QTest::newRow("variation selector 1") << 0xFE00u << true;
    QTest::newRow("variation selector 16") << 0xFE0Fu << true;
    QTest::newRow("U+FE10") << 0xFE10u << false;
    QTest::newRow("byte-order mark") << 0xFEFFu << true;
    QTest::newRow("halfwidth Hangul filler") << 0xFFA0u << true;
    QTest::newRow("U+FFEF") << 0xFFEFu << false;
    QTest::newRow("reserved U+FFF0") << 0xFFF0u << true;
    QTest::newRow("reserved U+FFF8") << 0xFFF8u << true;
    QTest::newRow("interlinear annotation anchor U+FFF9") << 0xFFF9u << false;
    QTest::newRow("shorthand letter overlap") << 0x1BCA0u << true;
    QTest::newRow("shorthand format up step") << 0x1BCA3u << true;
    QTest::newRow("U+1BCA4") << 0x1BCA4u << false;
    QTest::newRow("U+1D172") << 0x1D172u << false;
    QTest::newRow("musical begin beam") << 0x1D173u << true;
    QTest::newRow("musical end phrase") << 0x1D17Au << true;
    QTest::newRow("U+1D17B") << 0x1D17Bu << false;
    QTest::newRow("U+DFFFF") << 0xDFFFFu << false;
    QTest::newRow("reserved U+E0000") << 0xE0000u << true;
    QTest::newRow("tag letter A") << 0xE0041u << true;
    QTest::newRow("variation selector 17") << 0xE0100u << true;
    QTest::newRow("reserved U+E0FFF") << 0xE0FFFu << true;
    QTest::newRow("U+E1000") << 0xE1000u << false;
    QTest::newRow("U+10FFFF") << 0x10FFFFu << false;
    QTest::newRow("beyond Unicode") << 0x110000u << false;
}

void TestTextMarks::defaultIgnorables()
{
    QFETCH(uint, code);
    QFETCH(bool, ignorable);
    QCOMPARE(TextMarks::isDefaultIgnorable(code), ignorable);
}

// As many as Unicode's DerivedCoreProperties.txt counts.
void TestTextMarks::defaultIgnorableCount()
{
    int count = 0;
    for (uint code = 0; code <= 0x10FFFF; ++code)
        count += TextMarks::isDefaultIgnorable(code) ? 1 : 0;
    QCOMPARE(count, 4174);
}

void TestTextMarks::markStacks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("largest");

    const QString acute(QChar(0x0301));
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("letters") << QStringLiteral("Best before 2024") << 0;
    QTest::newRow("precomposed") << QStringLiteral("\u00e9t\u00e9") << 0;
    QTest::newRow("one mark") << QStringLiteral("e") + acute << 1;
    QTest::newRow("stacks apart, the largest counts") << "a" + acute.repeated(3) + "b" + acute.repeated(5) + "c" << 5;
    QTest::newRow("a mark first") << acute.repeated(2) + "a" << 2;
    QTest::newRow("30") << "a" + acute.repeated(30) << 30;
    QTest::newRow("31") << "a" + acute.repeated(31) << 31;
    // The shaper looks past a joiner for the letter: the marks stack on it.
    QTest::newRow("joiners between") << "a" + (acute + QChar(0x200D)).repeated(40) << 40;
    // Only a character that shows begins a new stack.
    QTest::newRow("a letter after a word joiner")
        << "a" + acute.repeated(30) + QChar(0x2060) + "b" + acute.repeated(30) << 30;
    QTest::newRow("a line break") << "a" + acute.repeated(20) + "\n" + acute.repeated(20) << 20;
    // Marks that show nothing count for none (the joiner, variation
    // selectors 16 and 17).
    QTest::newRow("marks that show nothing")
        << "a" + (QStringLiteral("\u034f\ufe0f\U000E0100") + acute).repeated(15) << 15;
    // Spacing (Mc) and enclosing (Me) marks count as the others.
    QTest::newRow("Devanagari vowel signs and an enclosing circle")
        << QStringLiteral("\u0915\u093e\u0903\u20dd\u0301") << 4;
    // A mark beyond the Basic Multilingual Plane is one, not two.
    QTest::newRow("musical marks (two units each)") << QStringLiteral("a\U0001D167\U0001D168\U0001D169") << 3;
    QTest::newRow("a lone surrogate") << QStringLiteral("a") + QChar(0xD834) + acute << 1;
    // Marks that Unicode added after Qt's tables (14.0: U+1AC1, U+0898) are
    // unassigned there: Qt draws each beside the one before, as a letter,
    // and a mark after one stacks on it.
    QTest::newRow("marks unknown to Qt, side by side")
        << "a" + QStringLiteral("\u1ac1\u0898").repeated(40) << 0;
    QTest::newRow("a mark unknown to Qt begins a stack")
        << "a" + acute.repeated(30) + QStringLiteral("\u1ac1") + acute.repeated(30) << 30;
}

void TestTextMarks::markStacks()
{
    QFETCH(QString, text);
    QFETCH(int, largest);
    QCOMPARE(TextMarks::largestStack(text), largest);
    QCOMPARE(TextMarks::fits(text, nullptr), largest <= TextMarks::MaxStack);
}

using Passed = TextMarks::Bound;
Q_DECLARE_METATYPE(Passed)

void TestTextMarks::carriedAndHeld_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stack");
    QTest::addColumn<int>("carried");
    QTest::addColumn<int>("inText");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("bidi");
    QTest::addColumn<Passed>("passed");

    using namespace StackedMarks;
    const QString acute = StackedMarks::acute();
    const QString selector(QChar(0xFE00));
    const int longest = TextMarks::MaxLength;

    // What belongs on a character.
    QTest::newRow("a family joined by zero-width joiners") << family() << 0 << 1 << 3 << 7 << 0 << Passed::None;
    QTest::newRow("the flag of England: six tags") << flagOfEngland() << 0 << 6 << 6 << 7 << 0 << Passed::None;
    QTest::newRow("the rainbow flag: a selector and a joiner")
        << QStringLiteral("\U0001F3F3\uFE0F\u200D\U0001F308") << 0 << 2 << 2 << 4 << 0 << Passed::None;
    QTest::newRow("keycap one: a selector and an enclosing mark")
        << QStringLiteral("1\uFE0F\u20E3") << 1 << 2 << 2 << 3 << 0 << Passed::None;
    QTest::newRow("an ideograph and its variation selector")
        << QStringLiteral("\u845B\U000E0100") << 0 << 1 << 1 << 2 << 0 << Passed::None;
    QTest::newRow("Thai words parted by a zero-width space")
        << QStringLiteral("\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u200B\u0E04\u0E23\u0E31\u0E1A") << 1 << 2 << 4 << 11
        << 0 << Passed::None;

    // What one character may carry: the bound and one past it.
    QTest::newRow("60 selectors on a letter") << variationSelectors(60) << 0 << 60 << 60 << 61 << 0 << Passed::None;
    QTest::newRow("61 selectors on a letter") << variationSelectors(61) << 0 << 61 << 61 << 62 << 0 << Passed::Carried;
    QTest::newRow("30 marks and 30 selectors on a letter")
        << "a" + (acute + selector).repeated(30) << 30 << 60 << 60 << 61 << 0 << Passed::None;
    QTest::newRow("30 marks and 31 selectors on a letter")
        << "a" + (acute + selector).repeated(30) + selector << 30 << 61 << 61 << 62 << 0 << Passed::Carried;
    // The stack passes its bound first, as it did before selectors counted.
    QTest::newRow("runs of 30 marks ended by a word joiner")
        << runs(QChar(0x2060)) << 31 << 32 << 32 << 33 << 0 << Passed::Stack;

    // Each kind a hostile peer sends, read no further than one past the
    // bound: a 6 MB text is refused after 62 characters of it.
    QTest::newRow("2,000,000 variation selectors")
        << variationSelectors(2000000) << 0 << 61 << 61 << 62 << 0 << Passed::Carried;
    QTest::newRow("variation selectors beyond the Basic Multilingual Plane")
        << supplementaryVariationSelectors(2000) << 0 << 61 << 61 << 62 << 0 << Passed::Carried;
    QTest::newRow("tags after a flag") << tags(2000) << 0 << 61 << 61 << 62 << 0 << Passed::Carried;
    QTest::newRow("combining grapheme joiners") << graphemeJoiners(2000) << 0 << 61 << 61 << 62 << 0 << Passed::Carried;
    // The isolates opened before the word are carried by nothing.
    QTest::newRow("200 nested isolates") << nestedIsolates(200) << 0 << 61 << 61 << 61 << 61 << Passed::Carried;
    // What one text may hold of the bidirectional controls: 120 in
    // isolates nested 30 deep, not the 126th.
    QTest::newRow("30 nested isolates, closed and opened again")
        << nestedIsolates(30).repeated(2) << 0 << 60 << 120 << 126 << 120 << Passed::None;
    QTest::newRow("and opened once more") << nestedIsolates(30).repeated(3) << 0 << 60 << 126 << 132 << 126
                                          << Passed::Bidi;
    QTest::newRow("two names of the other direction, isolated")
        << QStringLiteral("Lot \u2067\u05D0\u05D1\u2069 for \u2067\u0639\u0631\u0628\u2069") << 0 << 1 << 4 << 18
        << 4 << Passed::None;
    QTest::newRow("zero-width spaces alone") << zeroWidthSpaces(2000) << 0 << 61 << 61 << 61 << 0 << Passed::Carried;

    // What one text may hold, whatever its characters.
    QTest::newRow("as many letters as a text may hold") << QString(longest, 'a') << 0 << 0 << 0 << longest
                                                        << 0 << Passed::None;
    QTest::newRow("one letter more") << QString(longest + 1, 'a') << 0 << 0 << 0 << longest + 1 << 0 << Passed::Length;
    QTest::newRow("letters that carry the most, as long as a text may be")
        << longestSpread() << 0 << 60 << 10072 << longest << 0 << Passed::None;
    QTest::newRow("one selector more") << longestSpread() + selector << 0 << 60 << 10073 << longest + 1
                                       << 0 << Passed::Length;
    QTest::newRow("a line break does not part a text")
        << QString(longest / 2, 'a') + "\n" + QString(longest / 2, 'a') << 0 << 0 << 0 << longest + 1
        << 0 << Passed::Length;
    QTest::newRow("marks count in the length")
        << ("a" + acute.repeated(30)).repeated(longest / 31 + 1) << 30 << 30 << 9910 << longest + 1
        << 0 << Passed::Length;
}

// A character carries the marks and the characters that show nothing after
// it, to the next character that shows: at most 60 of them, 30 marks of
// those; a text holds at most MaxLength characters of any kind, and
// MaxBidi bidirectional controls. The
// sequences that belong on a character fit; each kind of run a hostile peer
// sends is refused after a few characters, for the bound it passes first,
// with that bound's reason.
void TestTextMarks::carriedAndHeld()
{
    QFETCH(QString, text);
    QFETCH(int, stack);
    QFETCH(int, carried);
    QFETCH(int, inText);
    QFETCH(int, length);
    QFETCH(int, bidi);
    QFETCH(Passed, passed);

    const TextMarks::Tally tally = TextMarks::tally(text);
    QCOMPARE(tally.stack, stack);
    QCOMPARE(tally.carried, carried);
    QCOMPARE(tally.inText, inText);
    QCOMPARE(tally.length, length);
    QCOMPARE(tally.bidi, bidi);
    QCOMPARE(TextMarks::passed(tally), passed);

    QString reason = QStringLiteral("untouched");
    QCOMPARE(TextMarks::fits(text, &reason), passed == Passed::None);
    const QString refusal = TextMarks::refusal(text, QStringLiteral("前缀"));
    switch (passed) {
    case Passed::None:
        QCOMPARE(reason, QStringLiteral("untouched"));
        QCOMPARE(refusal, QString());
        break;
    case Passed::Stack:
        QCOMPARE(reason, QStringLiteral("文本组合符号过多，一个字符上最多叠加30个"));
        QCOMPARE(refusal, QStringLiteral("前缀组合符号过多，一个字符上最多叠加30个"));
        break;
    case Passed::Carried:
        QCOMPARE(reason, QStringLiteral("文本不可见字符过多，一个字符上最多带60个组合符号和不可见字符"));
        QCOMPARE(refusal, QStringLiteral("前缀不可见字符过多，一个字符上最多带60个组合符号和不可见字符"));
        break;
    case Passed::Length:
        QCOMPARE(reason, QStringLiteral("文本过长，最多10240个字符"));
        QCOMPARE(refusal, QStringLiteral("前缀过长，最多10240个字符"));
        break;
    case Passed::Bidi:
        QCOMPARE(reason, QStringLiteral("文本双向控制字符过多，最多125个"));
        QCOMPARE(refusal, QStringLiteral("前缀双向控制字符过多，最多125个"));
        break;
    }
}

void TestTextMarks::cells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("each");

    const QString half(TextMarks::MaxLength / 2 + 1, 'a');
    QTest::newRow("cells parted by commas") << half + "," + half << QChar(',') << true;
    QTest::newRow("the same with a tab as the separator") << half + "," + half << QChar('\t') << false;
    QTest::newRow("lines parted by a line break, no separator") << half + "\n" + half << QChar() << true;
    QTest::newRow("one cell past the bound, after one that is not")
        << "a," + QString(TextMarks::MaxLength + 1, 'a') << QChar(',') << false;
    QTest::newRow("a separator carries what follows it as a letter does")
        << QStringLiteral("a,") + QString(61, QChar(0xFE00)) << QChar(',') << false;
}

// A data file's cells, each held to what a text may hold: the length
// counts afresh after each separator and line break, and only there.
void TestTextMarks::cells()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, each);

    QString reason;
    QCOMPARE(TextMarks::eachFits(text, separator, &reason), each);
    QCOMPARE(reason.isEmpty(), each);
    QVERIFY(!TextMarks::fits(text, nullptr));
}

MARKHOST_TEST_MAIN(TestTextMarks)
#include "tst_textmarks.moc"
