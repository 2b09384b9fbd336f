// Moving an account's voucher lines: the window in both scopes (one voucher, every voucher)
// with its messages, lines of a final voucher left in place and the turnovers of both
// accounts right; replacements the database refuses shown as its error; the right to change
// an article's account tested by the window and by the server.

#include "core/UAccess.h"
#include "core/UMessages.h"
#include "ledger/UReplaceAccKarkerd.h"
#include "ledger/tests/ChartWorld.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/db/Query.h"
#include "platform/widgets/Boxes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qxtest;

namespace {
const QString kWarningStart = QStringLiteral("کاربر گرامی ، با توجه به حساس بودن این عملیات");
const QString kQuestion = QStringLiteral("آیا مطمئن به انتقال کارکرد بین حساب های انتخاب شده هستید ؟");
const QString kDone = QStringLiteral("عملیات بدرستی انجام شد");
} // namespace

class TstReplaceAcc : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    std::unique_ptr<LevelLengths> lengths;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    // The vouchers (M_Num) whose lines are on the account, in order: "1 3".
    QString vouchersOn(const QString& acc)
    {
        return text(QStringLiteral("SELECT coalesce(string_agg(h.M_Num::text, ' ' ORDER BY h.M_Num), '') FROM dbo.Sanad s "
                                   "JOIN dbo.HeadS h ON h.A_Num = s.Num WHERE s.Acc_Code = '%1'")
                        .arg(acc));
    }
    QString turnover(const QString& acc)
    {
        return text(QStringLiteral("SELECT coalesce(t.Bedeh, 0)::numeric(19,0) || '/' || coalesce(t.Bestan, 0)::numeric(19,0) "
                                   "FROM (SELECT 1) x LEFT JOIN dbo._AccTurnover(ARRAY['%1']) t ON true")
                        .arg(acc));
    }
    // The window's texts that followed the move key, the warning shortened to its start.
    static QStringList shown(const DialogScript& s)
    {
        QStringList t = s.Texts();
        for (QString& x : t)
            if (x.startsWith(kWarningStart))
                x = kWarningStart;
        return t;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("replaceacc"));
        w->LoggedIn(QStringLiteral("5001"), {"FGM_ChangeArticleType"});
        lengths = std::make_unique<LevelLengths>();
    }
    void cleanupTestCase()
    {
        lengths.reset();
        w.reset();
    }
    // Three balanced vouchers on the cash and the payables account; the third is final.
    void init()
    {
        EmptyVoucherStore(co());
        for (int m = 1; m <= 3; ++m) {
            const int k = Voucher(co(), m, QStringLiteral("2024-04-0%1").arg(m));
            const QString amount = QString::number(m * 100);
            Article(co(), k, kCash, false, amount);
            Article(co(), k, kPayable, true, amount);
        }
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 3"));
    }

    void bothScopes()
    {
        DialogScript script;
        TFReplaceAccKarkerd f;
        f.Source.E_Code->setText(kCash);
        QCOMPARE(f.Source.L_Name->text().isEmpty(), false);
        QCOMPARE(f.Source.L_Groh->text(), text(QStringLiteral("SELECT btrim(Acc_Name) FROM dbo.Accounting_Code WHERE Acc_Code = '1'")));
        QCOMPARE(f.MsLines.RecordCount(), 3);
        f.Replacement.E_Code->setText(kCheques);
        QCOMPARE(f.Replacement.L_Tafzil->text(), f.Replacement.L_Name->text());

        // Only the voucher of the selected line.
        QVERIFY(f.MsLines.Locate(u"M_Num", QVariantList{2}));
        f.Rg_Scope->SetItemIndex(1);
        QVERIFY(script.ShownDialogs().isEmpty());
        script.Accept().Answer(mrYes).Accept();
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(shown(script), (QStringList{kWarningStart, kQuestion, kDone}));
        QCOMPARE(vouchersOn(kCash), QStringLiteral("1 3"));
        QCOMPARE(vouchersOn(kCheques), QStringLiteral("2"));
        QCOMPARE(f.MsLines.RecordCount(), 2);
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind || ':' || Ac_Desc FROM dbo.UsersActivity ORDER BY RowId DESC LIMIT 1")),
                 QStringLiteral("2: انتقال کارکرد حساب انتخاب شده %1, حساب جایگزین شده%2").arg(kCash, kCheques));

        // Every voucher: the final voucher's line stays, and the list shows it.
        f.Rg_Scope->SetItemIndex(0);
        script.Clear();
        script.Accept().Answer(mrYes).Accept();
        f.B_Move->click();
        QCOMPARE(shown(script), (QStringList{kWarningStart, kQuestion, kDone}));
        QCOMPARE(vouchersOn(kCash), QStringLiteral("3"));
        QCOMPARE(vouchersOn(kCheques), QStringLiteral("1 2"));
        QCOMPARE(f.MsLines.RecordCount(), 1);
        QCOMPARE(f.MsLines.FieldByName(u"M_Num").AsInteger(), 3);
        QCOMPARE(turnover(kCash), QStringLiteral("300/0"));
        QCOMPARE(turnover(kCheques), QStringLiteral("300/0"));
        QCOMPARE(turnover(QStringLiteral("1001")), QStringLiteral("300/0"));
        QCOMPARE(turnover(QStringLiteral("1002")), QStringLiteral("300/0"));
        QCOMPARE(turnover(QStringLiteral("1")), QStringLiteral("600/0"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
        QCOMPARE(text(QStringLiteral("SELECT string_agg(T_BEDEH::numeric(19,0) || '/' || T_BESTAN::numeric(19,0), ' ' ORDER BY M_Num) "
                                     "FROM dbo.HeadS")),
                 QStringLiteral("100/100 200/200 300/300"));

        // A No to the question moves nothing.
        script.Clear();
        script.Accept().Answer(mrNo);
        f.Replacement.E_Code->setText(kBounced);
        f.B_Move->click();
        QCOMPARE(shown(script), (QStringList{kWarningStart, kQuestion}));
        QCOMPARE(vouchersOn(kCash), QStringLiteral("3"));
    }

    void refusedReplacements()
    {
        DialogScript first;
        TFReplaceAccKarkerd f;
        f.Source.E_Code->setText(kCash);
        QVERIFY(first.ShownDialogs().isEmpty());
        const struct {
            const char* code;
            const char* message;
        } cases[] = {
            {"", "حساب جايگزين در سيستم وجود ندارد"},
            {"1001000100099", "حساب جايگزين در سيستم وجود ندارد"},
            {"1001000100001", "حساب جايگزين نمي تواند همان حساب مبدا باشد"},
            {"10010001", "در حساب مورد نظر نمي توان آرتيکل ثبت نمود"},    // has children
        };
        for (const auto& c : cases) {
            DialogScript script;
            f.Replacement.E_Code->setText(QString::fromLatin1(c.code));
            script.Clear();
            script.Accept().Answer(mrYes).Accept();
            f.B_Move->click();
            const QStringList t = shown(script);
            QCOMPARE(t.size(), 3);
            QCOMPARE(t.at(2), kMsgInsertFailed + QStringLiteral("\r\n23514\r\n") + QString::fromUtf8(c.message));
            QVERIFY(!t.contains(kDone));
        }
        QCOMPARE(vouchersOn(kCash), QStringLiteral("1 2 3"));
        // The name of a code of a level's length that is not in the chart; another length says nothing.
        DialogScript script;
        f.Replacement.E_Code->setText(QStringLiteral("1009"));
        f.Replacement.E_Code->setText(QStringLiteral("10090"));
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("کد کل صحيح نمي باشد")});
        QCOMPARE(f.Replacement.L_Name->text(), QString());
    }

    void refusedWithoutTheRight()
    {
        // The window: the operation refusal, nothing asked, nothing moved.
        {
            Kept keep(UserAccess.FGM_ChangeArticleType);
            UserAccess.FGM_ChangeArticleType = false;
            TFReplaceAccKarkerd f;
            f.Source.E_Code->setText(kCash);
            f.Replacement.E_Code->setText(kCheques);
            DialogScript script;
            f.B_Move->click();
            QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
        }
        // The server: a user without the right is refused; with it the move is done.
        auto clerk = w->UserSession(QStringLiteral("5402"), {QStringLiteral("40020102")});
        QCOMPARE(Raised([&] {
                     Call(*clerk, QStringLiteral("ReplaceAccKarkerd;1"), {{"sAccCode", kCash}, {"DAccCode", kCheques}});
                 }),
                 QStringLiteral("42501"));
        QCOMPARE(vouchersOn(kCash), QStringLiteral("1 2 3"));
        auto mover = w->UserSession(QStringLiteral("5403"), {QStringLiteral("40020104")});
        QCOMPARE(Call(*mover, QStringLiteral("ReplaceAccKarkerd;1"), {{"sAccCode", kCash}, {"DAccCode", kCheques}}).toInt(), 2);
        QCOMPARE(vouchersOn(kCheques), QStringLiteral("1 2"));
    }
};

QX_TEST_CLASS(TstReplaceAcc)
#include "tst_replace_acc.moc"
