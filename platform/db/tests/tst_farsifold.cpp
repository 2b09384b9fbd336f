// The one comparison form of Persian text, on both sides: db::FarsiFold in the program and
// dbo.FarsiFold in the databases give the same text for every character, and the client
// filters compare in it.

#include "platform/db/FarsiFold.h"
#include "platform/db/MemTable.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

// Checks the program's fold and the database's against the same expected texts, then against each
// other over a whole range of characters, and last the filters built on the fold. The databases
// live from initTestCase to cleanupTestCase, as making them for each test is not needed: no test
// here writes to them.
class TstFarsiFold : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;

    // Folds the text on the database side. A null answer comes back as an empty string.
    QString server(const QString& s)
    {
        const db::Result r = dbs->Company().Execute(QStringLiteral("SELECT dbo.FarsiFold($1)"), {s});
        return r.rows.first().value(0).toString();
    }

private slots:
    void initTestCase() { dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("fold")); }
    void cleanupTestCase() { dbs.reset(); }

    void lettersAKeyboardTypesDifferently_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("compared");
        QTest::newRow("Arabic yeh and kaf") << QStringLiteral("كيك") << QStringLiteral("کیک");
        QTest::newRow("alef maksura, yeh with hamza") << QStringLiteral("موسى پائیز") << QStringLiteral("موسی پاییز");
        QTest::newRow("heh with yeh above") << QStringLiteral("خانۀ ما") << QStringLiteral("خانه ما");
        // Here the hamza is a separate mark after the heh: the mark is dropped and the letter
        // stays, giving the same text as the single character in the row above.
        QTest::newRow("heh with a hamza mark") << QStringLiteral("خانه\u0654 ما") << QStringLiteral("خانه ما");
        QTest::newRow("teh marbuta") << QStringLiteral("مدرسة") << QStringLiteral("مدرسه");
        QTest::newRow("alef and waw with hamza") << QStringLiteral("تأمين مؤسسه إسلامی") << QStringLiteral("تامین موسسه اسلامی");
        QTest::newRow("Persian digits") << QStringLiteral("۱۴۰۳/۰۵/۱۰") << QStringLiteral("1403/05/10");
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٠١٢٣٤٥٦٧٨٩") << QStringLiteral("0123456789");
        // The non-joiner is removed, not turned into a space, so the two halves close up.
        QTest::newRow("zero-width non-joiner") << QStringLiteral("می\u200Cروم") << QStringLiteral("میروم");
        QTest::newRow("tatweel and vowel signs") << QStringLiteral("کـــیکِ مُحَمَّد") << QStringLiteral("کیک محمد");
        QTest::newRow("direction marks") << QStringLiteral("\u200FTV \u202Bپاک\u202C") << QStringLiteral("TV پاک");
        // Guards against folding too much: the text must come back unchanged, double space
        // included.
        QTest::newRow("alef with madda, Latin case and spaces stay") << QStringLiteral("آب Kala  TV") << QStringLiteral("آب Kala  TV");
        QTest::newRow("empty") << QString() << QString();
    }
    void lettersAKeyboardTypesDifferently()
    {
        QFETCH(QString, typed);
        QFETCH(QString, compared);
        QCOMPARE(db::FarsiFold(typed), compared);
        QCOMPARE(server(typed), compared);
    }

    void bothSidesAgreeOnEveryCharacter()
    {
        // Every character of the basic plane (but NUL and the surrogates), one by one.
        QString all;
        // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and
        // the loop would not end. PostgreSQL text cannot hold NUL, and a lone surrogate has no
        // valid UTF-8 form.
        for (char32_t c = 1; c <= 0xFFFF; ++c)
            if (c < 0xD800 || c > 0xDFFF)
                all += QChar(char16_t(c));
        // A null delimiter splits the text into single characters, and the ordinality keeps them
        // in order, so row i answers for character i. One statement thus covers all 63487
        // characters.
        const db::Result r = dbs->Company().Execute(
            QStringLiteral("SELECT coalesce(dbo.FarsiFold(c), '') FROM unnest(string_to_array($1, NULL)) WITH ORDINALITY AS t(c, n) ORDER BY n"),
            {all});
        QCOMPARE(r.rows.size(), all.size());
        int changed = 0;
        for (qsizetype i = 0; i < all.size(); ++i) {
            const QString mine = db::FarsiFold(QStringView(all).mid(i, 1));
            const QString theirs = r.rows[i].value(0).toString();
            if (mine != theirs)
                QFAIL(qPrintable(QStringLiteral("U+%1: the program gives \"%2\", the database \"%3\"")
                                     .arg(all[i].unicode(), 4, 16, QLatin1Char('0')).arg(mine, theirs)));
            changed += mine != all.mid(i, 1);
        }
        // The loop alone would also pass if both sides lost the same rule; the fixed count catches
        // that.
        QCOMPARE(changed, 68);   // the table: 11 letters and 20 digits changed, 37 marks left out
    }

    void clientFiltersCompareTheOneForm()
    {
        db::MemTable m;
        m.AddField(QStringLiteral("Name"), db::FieldKind::String);
        m.CreateTable();
        for (const char* n : {"كيك شکلاتی", "کیک", "نان", "سری ۱۲"})
            m.AppendRecord({QString::fromUtf8(n)});
        // Returns the names as stored, not folded, in the order they were appended, so the
        // expected lists keep their mixed spellings.
        auto shown = [&m](const QString& filter) {
            m.SetFilter(filter);
            m.SetFiltered(true);
            QStringList out;
            for (m.First(); !m.Eof(); m.Next())
                out << m.FieldByName(u"Name").AsString();
            return out;
        };
        QCOMPARE(shown(QStringLiteral("Name LIKE '*کیک*'")), (QStringList{"كيك شکلاتی", "کیک"}));
        // Without a star the whole value must match, so the longer first name is left out. The
        // filter is typed with Arabic letters and finds the Persian spelling.
        QCOMPARE(shown(QStringLiteral("Name = 'كيك'")), QStringList{"کیک"});
        // A star at the end makes = match by the beginning of the value.
        QCOMPARE(shown(QStringLiteral("Name = 'کیک ش*'")), QStringList{"كيك شکلاتی"});
        // Latin 12 finds the Persian digits, and the result follows the order of the rows, not
        // that of the IN list.
        QCOMPARE(shown(QStringLiteral("Name IN ('سری 12', 'نان')")), (QStringList{"نان", "سری ۱۲"}));
    }
};

QX_TEST_CLASS(TstFarsiFold)
#include "tst_farsifold.moc"
