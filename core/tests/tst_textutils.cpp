// Text, number and word utilities: numeric texts, addresses, grouping, Persian words,
// the search filter on a real dataset, the code page and the keyboard switch.

#include "core/UTextUtils.h"
#include "platform/db/MemTable.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QTest>

// The format settings and the keyboard commands tested here are program-wide. The keyboard tests
// put lambdas in place of the real commands, so no test alters the layouts of the machine it runs
// on.
class TstTextUtils : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        kbd::RestoreLayouts();
        kbd::SetXkbCommand(nullptr);
        kbd::SetGroupCommand(nullptr);
    }

    void numericText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digits") << "0123" << true;
        QTest::newRow("negative") << "-5" << true;
        // The characters are checked, not the form: a minus may stand anywhere and a full stop may
        // stand alone. A true result therefore does not promise that the text converts to a
        // number.
        QTest::newRow("minus inside") << "12-3" << true;
        QTest::newRow("lone full stop") << "." << true;
        QTest::newRow("decimal") << "12.5" << true;
        QTest::newRow("two full stops") << "1.2.3" << false;
        QTest::newRow("blank") << "1 2" << false;
        // Only the digits 0 to 9 count; Persian digits have to be converted beforehand.
        QTest::newRow("Persian digits") << QStringLiteral("۱۲") << false;
    }
    void numericText()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QCOMPARE(IsNumericText(text), numeric);
    }

    void ipAddress_data()
    {
        QTest::addColumn<QString>("masked");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<bool>("ok");
        QTest::newRow("leading zeros") << "192.168.001.010" << "192.168.1.10" << true;
        // The group that is too large is dropped and the ones after it are still taken, so the
        // text is rewritten even when the result is false.
        QTest::newRow("group above 255") << "192.168.300.001" << "192.168.1" << false;
        // Blank groups are skipped without an error, so true does not mean that four groups are
        // present: here three remain.
        QTest::newRow("blank group") << "010.000.   .001" << "10.0.1" << true;
        QTest::newRow("all blank") << "   .   .   .   " << "" << true;
    }
    void ipAddress()
    {
        QFETCH(QString, masked);
        QFETCH(QString, normal);
        QFETCH(bool, ok);
        // NormalizeIpAddress changes its argument, so it works on a copy of the row's text.
        QString t = masked;
        QCOMPARE(NormalizeIpAddress(t), ok);
        QCOMPARE(t, normal);
    }

    void grouping_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("seven") << "1234567" << "1,234,567";
        // A length that divides by three must not produce a comma in front.
        QTest::newRow("three") << "123" << "123";
        QTest::newRow("four") << "1000" << "1,000";
        QTest::newRow("empty") << "" << "";
    }
    void grouping()
    {
        QFETCH(QString, digits);
        QFETCH(QString, grouped);
        QCOMPARE(GroupThousands(digits), grouped);
    }

    void amountGrouping()
    {
        QCOMPARE(CurrToGroupedStr(Currency(1234567)), QStringLiteral("1,234,567"));
        // The sign is no digit: counting it as one would give "-,123,456".
        QCOMPARE(CurrToGroupedStr(Currency(-123456)), QStringLiteral("-123,456"));
        // Only the whole part is grouped, and the fraction keeps just the digits it needs.
        QCOMPARE(CurrToGroupedStr(Currency::FromString(u"1234.5")), QStringLiteral("1,234.5"));
        QCOMPARE(CurrToGroupedStr(Currency(0)), QStringLiteral("0"));
    }

    void words_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << "0" << QStringLiteral("صفر");
        // A single zero has a word, but a group of zeros has none, so "000" gives an empty text
        // and not the word for zero.
        QTest::newRow("000") << "000" << QString();
        // A text that ends in units, tens or hundreds carries a closing blank. One that ends in a
        // scale word, as for 1000 below, does not. The comparison is exact, so callers that join
        // texts depend on this.
        QTest::newRow("7") << "7" << QStringLiteral("هفت ");
        QTest::newRow("100") << "100" << QStringLiteral("يکصد ");
        QTest::newRow("110") << "110" << QStringLiteral("يکصد و ده ");
        QTest::newRow("125") << "125" << QStringLiteral("يکصد و بيست و پنج ");
        QTest::newRow("1000") << "1000" << QStringLiteral("يک هزار");
        QTest::newRow("2500") << "2500" << QStringLiteral("دو هزار و پانصد ");
        QTest::newRow("1000000") << "1000000" << QStringLiteral("يک ميليون");
        // The thousands group is 000 and is left out entirely, together with its scale word.
        QTest::newRow("1000001") << "1000001" << QStringLiteral("يک ميليون و يک ");
        QTest::newRow("2000000000") << "2000000000" << QStringLiteral("دو ميليارد");
        QTest::newRow("trillion") << "3000000000000" << QStringLiteral("سه تریليون");
        // Five groups of three digits is the longest number accepted; sixteen digits are refused
        // below.
        QTest::newRow("fifteen digits") << "999999999999999"
                                        << QStringLiteral("نهصد و نود و نه تریليون و نهصد و نود و نه ميليارد و نهصد و نود و نه "
                                                          "ميليون و نهصد و نود و نه هزار و نهصد و نود و نه ");
        // The groups are 0, 001 and 019. The empty leading group adds neither a word nor a joining
        // "و".
        QTest::newRow("leading zeros") << "0001019" << QStringLiteral("يک هزار و نوزده ");
    }
    void words()
    {
        QFETCH(QString, digits);
        QFETCH(QString, words);
        QCOMPARE(AmountToPersianWords(digits), words);
    }

    void wordsRefuseWhatIsNotAWholeNumber()
    {
        // The last text has sixteen digits, one more than the words reach, and throws like a sign,
        // a fraction or a letter.
        for (const char* bad : {"-5", "1.5", "12a", "1000000000000000"})
            QVERIFY_THROWS_EXCEPTION(EConvertError, AmountToPersianWords(QString::fromLatin1(bad)));
        QCOMPARE(CurrToPersianWords(Currency(2500)), QStringLiteral("دو هزار و پانصد "));
        QVERIFY_THROWS_EXCEPTION(EConvertError, CurrToPersianWords(Currency(-3)));
    }

    void dateWords_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("words");
        // The day is an ordinal, followed by the month name and the year in words. The year has no
        // closing blank here, although AmountToPersianWords("1403") would end with one.
        QTest::newRow("third") << "1403/01/03" << QStringLiteral("سوم فروردين يک هزار و چهارصد و سه");
        // Thirty has its own ordinal, written in two parts.
        QTest::newRow("thirtieth") << "1403/12/30" << QStringLiteral("سي ام اسفند يک هزار و چهارصد و سه");
        // In a compound day only the last part takes the ordinal form; the twenty stays as it is.
        QTest::newRow("twenty-third") << "1402/05/23" << QStringLiteral("بيست و سوم مرداد يک هزار و چهارصد و دو");
        QTest::newRow("first") << "1402/07/01" << QStringLiteral("يکم مهر يک هزار و چهارصد و دو");
        QTest::newRow("thirteenth") << "1400/08/13" << QStringLiteral("سيزدهم ابان يک هزار و چهارصد");
    }
    void dateWords()
    {
        QFETCH(QString, date);
        QFETCH(QString, words);
        QCOMPARE(FarsiDateToWords(date), words);
    }

    // Applies one search after another to the same table, so each has to replace the filter before
    // it and not add to it. The six records are counted after each step.
    void searchFilter()
    {
        db::MemTable t;
        t.AddField(QStringLiteral("K_Name"), db::FieldKind::String);
        t.CreateTable();
        for (const char* n : {"Milk 1L", "milk bread", "Bread", "O'Hara tea"})
            t.AppendRecord({QString::fromLatin1(n)});
        t.AppendRecord({QStringLiteral("شیر پاستوریزه")});
        t.AppendRecord({QStringLiteral("نان و شیر")});

        // The filter keeps the letters as typed, yet matches both "Milk 1L" and "milk bread",
        // because the comparison ignores case.
        ApplySearchFilter(QStringLiteral("MILK"), &t, QStringLiteral("K_Name"));
        QVERIFY(t.Filtered());
        QCOMPARE(t.Filter(), QStringLiteral("K_Name LIKE '*MILK*'"));
        QCOMPARE(t.RecordCount(), 2);

        // The outer blanks are trimmed and the plus joins conditions with AND, so "Milk 1L" and
        // "Bread" drop out.
        ApplySearchFilter(QStringLiteral(" milk+bread "), &t, QStringLiteral("K_Name"));
        QCOMPARE(t.Filter(), QStringLiteral("K_Name LIKE '*milk*' AND K_Name LIKE '*bread*'"));
        QCOMPARE(t.RecordCount(), 1);

        // Two records hold the first word, so a count of one shows that the second word narrows
        // the result.
        ApplySearchFilter(QStringLiteral("شیر -نان"), &t, QStringLiteral("K_Name"));
        QCOMPARE(t.RecordCount(), 1);

        // The apostrophe is doubled inside the quoted pattern; otherwise it would end the text
        // early and break the filter expression.
        ApplySearchFilter(QStringLiteral("o'hara"), &t, QStringLiteral("K_Name"));
        QCOMPARE(t.Filter(), QStringLiteral("K_Name LIKE '*o''hara*'"));
        QCOMPARE(t.RecordCount(), 1);

        // A search of blanks alone switches the filter off and brings all six records back.
        ApplySearchFilter(QStringLiteral("   "), &t, QStringLiteral("K_Name"));
        QVERIFY(!t.Filtered());
        QVERIFY(t.Filter().isEmpty());
        QCOMPARE(t.RecordCount(), 6);
        // Controls left disabled would stop bound views from refreshing.
        QVERIFY(!t.ControlsDisabled());
        // Without a table the call has to return quietly; there is nothing to compare.
        ApplySearchFilter(QStringLiteral("x"), nullptr, QStringLiteral("K_Name"));
    }

    void codePage()
    {
        QCOMPARE(UnicodeToAnsi(QStringLiteral("abc")), QByteArray("abc"));
        const QString name = QStringLiteral("گچپژ کريم");
        // One byte per character, also for the four Persian letters that Arabic lacks.
        QCOMPARE(UnicodeToAnsi(name).size(), name.size());
        QCOMPARE(AnsiToUnicode(UnicodeToAnsi(name)), name);
        // The Persian ye has no place in the code page: it is written as the Arabic yeh.
        QCOMPARE(UnicodeToAnsi(QStringLiteral("ی")), UnicodeToAnsi(QStringLiteral("ي")));
        // Persian digits become plain ones, so these texts don't come back unchanged from a round
        // trip.
        QCOMPARE(UnicodeToAnsi(QStringLiteral("۱۴۰۳")), QByteArray("1403"));
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // All 256 byte values survive decoding and encoding, so no two of them may decode to the
        // same character.
        QCOMPARE(UnicodeToAnsi(AnsiToUnicode(all)), all);
    }

    void programFormats()
    {
        // Three settings are spoiled first, so the checks below can't pass on values that were
        // already in place.
        FormatSettings().DecimalSeparator = u'/';
        FormatSettings().ShortDateFormat = QStringLiteral("dd.mm.yyyy");
        FormatSettings().CurrencyString = QStringLiteral("ريال");
        SetFarsiKeyboard();   // offscreen: no layout switch, no message
        const TFormatSettings& s = FormatSettings();
        QCOMPARE(s.DecimalSeparator, QChar(u'.'));
        QCOMPARE(s.ThousandSeparator, QChar(u','));
        QCOMPARE(s.ShortDateFormat, QStringLiteral("YYYY/MM/DD"));
        QVERIFY(s.CurrencyString.isEmpty());
        // The casts give both sides of QCOMPARE the same type, which it requires.
        QCOMPARE(int(s.CurrencyDecimals), 0);
        QCOMPARE(int(s.CurrencyFormat), 3);
        QCOMPARE(s.TimeAMString, QStringLiteral("پيش از ظهر"));
        QCOMPARE(s.TimePMString, QStringLiteral("بعد از ظهر"));
    }

    void layoutIds()
    {
        QCOMPARE(PersianLayoutId(), QStringLiteral("00000429"));
        QCOMPARE(EnglishLayoutId(), QStringLiteral("00000409"));
        // The second number is shifted left by ten bits: 3 × 1024 + 12 = 3084, which is 0C0C in
        // hexadecimal, padded to eight digits.
        QCOMPARE(MakeKeyboardLayoutId(0x0C, 3), QStringLiteral("00000C0C"));
        QCOMPARE(kbd::ActivateLayout(PersianLayoutId()), kbd::SwitchResult::Unavailable);   // offscreen
    }

    // On X11 the wanted layout's group is locked; the person's list is kept as it is, and
    // a layout it lacks is added after the person's own. At the end both come back.
    void layoutSwitchOnX11_data()
    {
        QTest::addColumn<bool>("farsi");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("group");              // the group active before
        QTest::addColumn<QStringList>("listChange");  // the setxkbmap call, if any
        QTest::addColumn<int>("locked");              // the group locked
        // Groups count from 0, so "de" is active and the added "ir" becomes group 2. The variant
        // list grows by an empty entry, because variants match layouts by position.
        QTest::newRow("Persian added after the person's") << true << "rules: evdev\nmodel: pc105\nlayout:     us,de\nvariant:    ,nodeadkeys\n" << 1
                                                          << QStringList{"-layout", "us,de,ir", "-variant", ",nodeadkeys,"} << 2;
        QTest::newRow("Persian in the list") << true << "layout: us,ir\n" << 0 << QStringList{} << 1;
        QTest::newRow("English in the list") << false << "layout: ir,us\n" << 0 << QStringList{} << 1;
        // The wanted group is already active, and it is locked all the same.
        QTest::newRow("English alone") << false << "layout: us\n" << 0 << QStringList{} << 0;
    }
    void layoutSwitchOnX11()
    {
        QFETCH(bool, farsi);
        QFETCH(QString, query);
        QFETCH(int, group);
        QFETCH(QStringList, listChange);
        QFETCH(int, locked);
        QList<QStringList> calls;
        QList<int> locks;
        int current = group;
        // Stands in for setxkbmap. An empty text means that the call succeeded; std::nullopt would
        // mean that it failed.
        kbd::SetXkbCommand([&](const QStringList& a) -> std::optional<QString> {
            calls << a;
            return a.first() == u"-query" ? query : QString();
        });
        // A negative argument only asks for the active group; zero or more locks that group. Both
        // return the group now active.
        kbd::SetGroupCommand([&](int lockTo) -> std::optional<int> {
            if (lockTo >= 0) {
                locks << lockTo;
                current = lockTo;
            }
            return current;
        });
        qxtest::DialogScript script;
        farsi ? SetFarsiKeyboard() : SetEnglishKeyboard();
        // The first call is the query. A second is made only if the layout is missing from the
        // list.
        QCOMPARE(calls.size(), listChange.isEmpty() ? 1 : 2);
        if (!listChange.isEmpty())
            QCOMPARE(calls.at(1), listChange);
        QCOMPARE(locks, QList<int>{locked});
        QVERIFY(script.ShownDialogs().isEmpty());
        // The end of the program: the list as the person had it, and the layout he had on.
        calls.clear();
        // Restoring must undo just what was changed: without a list change there is no setxkbmap
        // call, and only the group goes back.
        kbd::RestoreLayouts();
        if (listChange.isEmpty()) {
            QVERIFY(calls.isEmpty());
        } else {
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.at(0), (QStringList{"-layout", "us,de", "-variant", ",nodeadkeys"}));
        }
        QCOMPARE(current, group);
    }

    // The next layout of the person's list, round to the first; the end of the program puts
    // the first one found back.
    void nextLayout()
    {
        QList<int> locks;
        int current = 1;
        kbd::SetXkbCommand([](const QStringList& a) -> std::optional<QString> {
            return a.first() == u"-query" ? QStringLiteral("rules: evdev\nlayout: us,ir,de\n") : QString();
        });
        kbd::SetGroupCommand([&](int lockTo) -> std::optional<int> {
            if (lockTo >= 0) {
                locks << lockTo;
                current = lockTo;
            }
            return current;
        });
        // From group 1 of three layouts the steps go to 2, round to 0 and then to 1.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(kbd::ActivateNextXkbLayout(), kbd::SwitchResult::Done);
        QCOMPARE(locks, (QList<int>{2, 0, 1}));
        // After three steps the group is back at 1, where it began. Moving it to 2 by hand makes
        // the restore below prove something.
        current = 2;
        kbd::RestoreLayouts();
        QCOMPARE(current, 1);
        // When the active group can't be read there is no next one to work out, so the switch
        // reports Unavailable.
        kbd::SetGroupCommand([](int) -> std::optional<int> { return std::nullopt; });
        QCOMPARE(kbd::ActivateNextXkbLayout(), kbd::SwitchResult::Unavailable);
    }

    // A keyboard that already holds four layouts gets none added in place of the person's.
    void noRoomForPersian()
    {
        QList<QStringList> calls;
        kbd::SetXkbCommand([&](const QStringList& a) -> std::optional<QString> {
            calls << a;
            // Four is the most groups that XKB can hold, so a fifth layout could only replace one
            // of these.
            return QStringLiteral("layout: us,de,fr,es\n");
        });
        kbd::SetGroupCommand([](int) -> std::optional<int> { return 0; });
        qxtest::DialogScript script;
        script.Answer(8);
        SetFarsiKeyboard();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("ErrMsgfarsiKeyboard")});
        // The refusal comes before any change is tried.
        QCOMPARE(calls.size(), 1);  // only the query
    }

    void persianLayoutThatCannotBeLoaded()
    {
        // The query succeeds but every other call fails, as when the layout can't be loaded.
        kbd::SetXkbCommand([](const QStringList& a) -> std::optional<QString> {
            if (a.first() == u"-query")
                return QStringLiteral("layout: us\n");
            return std::nullopt;
        });
        kbd::SetGroupCommand([](int) -> std::optional<int> { return 0; });
        qxtest::DialogScript script;
        script.Answer(8);
        // Set to a wrong value first, so the check after the failed switch shows that the formats
        // are still applied.
        FormatSettings().ThousandSeparator = u'.';
        SetFarsiKeyboard();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("ErrMsgfarsiKeyboard")});
        QCOMPARE(FormatSettings().ThousandSeparator, QChar(u','));   // set all the same
        // "us" is already in the list, so nothing has to be loaded and the failing command isn't
        // needed. The count of dialogs stays at the one from the Persian attempt.
        SetEnglishKeyboard();   // no message
        QCOMPARE(script.ShownDialogs().size(), 1);
    }
};

QX_TEST_CLASS(TstTextUtils)
#include "tst_textutils.moc"
