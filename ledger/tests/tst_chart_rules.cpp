// The chart's rules that need no database: the editor's proposal of the next code (and the
// default own part of each page, derived from the level lengths), and which server errors
// of a delete name a reason.

#include "core/UCompanyOptions.h"
#include "core/UMessages.h"
#include "ledger/UChart.h"
#include "platform/db/Error.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

class TstChartRules : public QObject {
    Q_OBJECT

private slots:
    void theProposedCode_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("proposed");
        const QList<int> shipped{1, 4, 8, 13, 0};
        // Own width 3 (a general account under a group).
        QTest::newRow("009") << shipped << "1" << "1009" << 2 << "1010";
        QTest::newRow("099") << shipped << "1" << "1099" << 2 << "1100";
        QTest::newRow("999: one digit too many") << shipped << "1" << "1999" << 2 << "11000";
        // Without a last child: 1 at the level's own width on every page.
        QTest::newRow("general, none") << shipped << "1" << "" << 2 << "1001";
        QTest::newRow("subsidiary, none") << shipped << "1001" << "" << 3 << "10010001";
        QTest::newRow("detail, none") << shipped << "10010001" << "" << 4 << "1001000100001";
        QTest::newRow("detail, after 00009") << shipped << "10010001" << "1001000100009" << 4 << "1001000100010";
        QTest::newRow("other lengths") << QList<int>{2, 4, 7, 10, 0} << "12" << "" << 2 << "1201";
        QTest::newRow("a last code of another parent") << shipped << "1002" << "10010007" << 3 << "10020001";
    }
    void theProposedCode()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(QString, parent);
        QFETCH(QString, last);
        QFETCH(int, level);
        QFETCH(QString, proposed);
        qxtest::Kept<int> k1(&TCompanyOptions::LvlLen1), k2(&TCompanyOptions::LvlLen2), k3(&TCompanyOptions::LvlLen3), k4(&TCompanyOptions::LvlLen4), k5(&TCompanyOptions::LvlLen5);
        SetCompanyOption(&TCompanyOptions::LvlLen1, lengths[0]);
        SetCompanyOption(&TCompanyOptions::LvlLen2, lengths[1]);
        SetCompanyOption(&TCompanyOptions::LvlLen3, lengths[2]);
        SetCompanyOption(&TCompanyOptions::LvlLen4, lengths[3]);
        SetCompanyOption(&TCompanyOptions::LvlLen5, lengths[4]);
        QCOMPARE(NextAccCode(parent, last, level), proposed);
    }

    void deleteErrorsByTheWholeKeyName()
    {
        const QString cannot = QStringLiteral(" شما نمي توانيد آن را حذف نماييد .");
        const QString sale = QStringLiteral("کد مورد نظر به عنوان سرفصل حسابداري تخفيف فروش به سيستم معرفي شده است \r\n") + cannot;
        const struct {
            const char* state;
            const char* constraint;
            bool named;
        } cases[] = {
            {"23503", "fk_autocode_fo_takhfif", true},    // as the server names it
            {"23503", "FK_AutoCode_FO_Takhfif", true},
            {"23503", "fk_autocode_fo_takhfif2", false},  // only the whole name counts
            {"23503", "fk_autocode_fo_takhf", false},
            {"23505", "fk_autocode_fo_takhfif", false},   // not a foreign key's error
        };
        for (const auto& c : cases) {
            const db::Error e = db::Error::Server(QString::fromLatin1(c.state), QStringLiteral("the server's message"), {}, {},
                                                  QString::fromLatin1(c.constraint));
            const QString general = kMsgDeleteFailed + QStringLiteral("\r\n") + QString::fromLatin1(c.state)
                + QStringLiteral("\r\nthe server's message");
            QCOMPARE(AccDeleteErrorText(e), c.named ? sale : general);
        }
    }
};

QX_TEST_CLASS(TstChartRules)
#include "tst_chart_rules.moc"
