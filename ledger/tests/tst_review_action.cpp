// The voucher of an operation: its articles across two vouchers with the first article's
// voucher date, the kinds' titles, the description corrected only when the opener allows
// it (button, F2, double click), an operation without articles, and printing.

#include "LedgerFixture.h"
#include "core/UFast.h"
#include "core/UMessages.h"
#include "ledger/UReviewActionsSanad.h"
#include "platform/grid/GridView.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"
#include "platform/system/Paths.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace qxtest;

// Opens the window on articles written straight to the database, then compares its list, labels,
// sums and the stored rows with known values. initTestCase makes one operation link with three
// articles and one with none, and the slots share them through the two link fields. Qt Test runs
// the slots in declaration order and nothing resets the data between them. The description slot
// leaves the cash article's text changed, so a check that expects the original texts has to run
// before that edit. Dialog answers are queued in a DialogScript before the action that uses them.
class TstReviewAction : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    qint64 link = 0, empty = 0;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    // Gives one "account/voucher key" pair per row, in the list's own order, so a single
    // comparison checks both sorting and membership. The walk leaves the data set past its last
    // row; callers must position it again before reading a field.
    static QString accounts(db::DataSet& ds)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(u"Acc_Code").AsString() + u'/' + ds.FieldByName(u"Num").AsString();
        return out.join(u' ');
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("review"));
        w->LoggedIn(QStringLiteral("5001"), {"FSanad"});
        EmptyVoucherStore(co());
        // An invoice's articles over two vouchers: its credit lines in voucher 1
        // (1403/01/13), its debit line in voucher 2 (1403/01/20); another operation's
        // article in voucher 1 stays out.
        link = co().ExecScalar(QStringLiteral("SELECT dbo._NewLink('FO', 41)")).toLongLong();
        // This link gets no articles at all, which is what withoutArticles needs.
        empty = co().ExecScalar(QStringLiteral("SELECT dbo._NewLink('FO', 42)")).toLongLong();
        const qint64 other = co().ExecScalar(QStringLiteral("SELECT dbo._NewLink('FO', 43)")).toLongLong();
        const int v1 = Voucher(co(), 1, QStringLiteral("2024-04-01"));
        const int v2 = Voucher(co(), 2, QStringLiteral("2024-04-08"));
        // The value strings below must follow this column order. Act_Code carries the link that
        // ties an article to its operation.
        const QString autoCols = QStringLiteral("Auto_Create, Act_Code, NOTE, tarikh");
        // The operation balances only across both vouchers: credits 700 + 300 in voucher 1 against
        // the debit of 1000 in voucher 2.
        Article(co(), v1, kPayable, true, QStringLiteral("700"), autoCols, QStringLiteral("true, %1, 'فروش', '2024-04-01 14:05:09'").arg(link));
        Article(co(), v1, kCheques, true, QStringLiteral("300"), autoCols, QStringLiteral("true, %1, 'فروش', '2024-04-01 14:05:09'").arg(link));
        Article(co(), v2, kCash, false, QStringLiteral("1000"), autoCols, QStringLiteral("true, %1, 'فروش', '2024-04-08 08:00:00'").arg(link));
        // A balanced pair under the other link. If the window selected by voucher instead of by
        // link, these rows would appear and both sums would grow by 5.
        Article(co(), v1, kCash, false, QStringLiteral("5"), autoCols, QStringLiteral("true, %1, 'دیگر', '2024-04-01'").arg(other));
        Article(co(), v1, kPayable, true, QStringLiteral("5"), autoCols, QStringLiteral("true, %1, 'دیگر', '2024-04-01'").arg(other));
    }
    void cleanupTestCase() { w.reset(); }

    void titles()
    {
        QCOMPARE(ReviewActionTitle(1, 41), QStringLiteral("مشاهده سند مربوط به فاکتور فروش شماره 41"));
        QCOMPARE(ReviewActionTitle(6, 7), QStringLiteral("مشاهده سند مربوط به پرداخت وجه شماره 7"));
        QCOMPARE(ReviewActionTitle(15, 3),
                 QStringLiteral("مشاهده سند مربوط به اعمال تغييرات بر روي داريي هاي ثابت فروش شماره 3"));
        // Kinds just outside the titled ones, 0 below and 16 above, give an empty title.
        QCOMPARE(ReviewActionTitle(0, 1), QString());
        QCOMPARE(ReviewActionTitle(16, 1), QString());
    }

    // Debit articles first, then by account, whichever voucher; the date of the first
    // article's voucher; sums in rials; the time of day of each article.
    void articlesAcrossVouchers()
    {
        TFReviewActionSanad dlg;
        dlg.Prepare(1, 41, double(link));
        QCOMPARE(dlg.L_Title->text(), QStringLiteral("مشاهده سند مربوط به فاکتور فروش شماره 41"));
        // The first arg call fills %1 and %2, the second fills %3 to %5 with voucher 1's key,
        // voucher 2's key and the payables account. The expected order is therefore cash in
        // voucher 2, then cheques and payables in voucher 1. Num holds A_Num, the voucher's key,
        // so the keys are looked up by M_Num.
        QCOMPARE(accounts(dlg.MsArticles), QStringLiteral("%1/%4 %2/%3 %5/%3").arg(kCash, kCheques).arg(
                                               text(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = 1")),
                                               text(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = 2")), kPayable));
        // The cash debit sorts first and lies in voucher 2, so its date is shown although voucher
        // 1 is earlier.
        QCOMPARE(dlg.L_Date->text(), QStringLiteral("تاريخ سند : 1403/01/20"));
        QCOMPARE(dlg.Grid->SummaryText(QStringLiteral("BEDEH")), QStringLiteral("1,000 ريال"));
        QCOMPARE(dlg.Grid->SummaryText(QStringLiteral("BESTAN")), QStringLiteral("1,000 ريال"));
        // The last row is the payables credit, entered at 14:05:09.
        dlg.MsArticles.Last();
        QCOMPARE(dlg.MsArticles.FieldByName(u"S_Time").AsString(), QStringLiteral("14:05:09"));
        QCOMPARE(dlg.MsArticles.FieldByName(u"S_Date").AsString(), QStringLiteral("1403/01/13"));
        QVERIFY(!dlg.MsArticles.FieldByName(u"Acc_Name").AsString().startsWith(u' '));
        dlg.resize(1000, 420);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        qxtest::SaveScreenshot(dlg, QStringLiteral("screen-review-action-sanad"));

        // Printing: the template chooser of "FactorSanad", then the report.
        DialogScript script;
        script.Reject().Reject();
        QTest::keyClick(&dlg, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!script.ShownDialogs().isEmpty());

        // The shipped template with the variables the print sets: the operation's articles.
        SetupReportEngine();
        // Prepared directly from the template file, so the printed values can be read without the
        // preview. The connection and the variables have to be set before Prepare, which runs the
        // report's queries with them.
        report::Report r;
        QVERIFY2(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/FactorSanad.fr3"))), qPrintable(r.LastError()));
        r.SetConnection(&co());
        r.SetVariable(QStringLiteral("LinkId"), double(link));
        r.SetVariable(QStringLiteral("ActionNu"), 41);
        r.SetVariable(QStringLiteral("ActionKind"), 1);
        r.SetVariable(QStringLiteral("Num"), QStringLiteral("1"));
        QVERIFY2(r.Prepare(), qPrintable(r.Errors().join(u'\n')));
        QStringList printed;
        // Only the title, the account codes and the totals are collected, in page order; other
        // items on the page are ignored.
        for (const report::PreparedItem& i : r.Prepared().pages.first().items)
            if (i.name == u"MTitle" || i.name == u"DCode" || i.name.startsWith(u"FB"))
                printed << i.text;
        QCOMPARE(printed, (QStringList{QStringLiteral("سند حسابداري عمليات شماره 41"), kCash, kCheques, kPayable,
                                       QStringLiteral("1,000"), QStringLiteral("1,000")}));
    }

    // Without CanEditSanad nothing changes a description; with it F2, the button and a
    // double click ask for it, and an empty text or Cancel changes nothing.
    void descriptionOnlyWhenAllowed()
    {
        // Joins the descriptions of the operation's three articles in ID order, so a change to one
        // of them shows wherever it happens.
        const auto note = [this] {
            return text(QStringLiteral("SELECT string_agg(NOTE, ',' ORDER BY ID) FROM dbo.Sanad WHERE Act_Code = %1").arg(link));
        };
        {
            TFReviewActionSanad dlg;
            dlg.Prepare(1, 41, double(link));
            // The window is never shown here, so isVisible would be false in either case;
            // isVisibleTo tells whether the button itself is hidden.
            QVERIFY(!dlg.B_Note->isVisibleTo(&dlg));
            DialogScript script;
            QTest::keyClick(dlg.Grid, Qt::Key_F2);
            dlg.EditNote();
            // Item views take mouse events on their viewport, so the click goes there, at the
            // middle of the first row's third column.
            QTest::mouseDClick(dlg.Grid->viewport(), Qt::LeftButton, {}, dlg.Grid->visualRect(dlg.Grid->model()->index(0, 2)).center());
            QVERIFY(script.ShownDialogs().isEmpty());
            QVERIFY(dlg.Grid->editTriggers() == QAbstractItemView::NoEditTriggers);
            QCOMPARE(note(), QStringLiteral("فروش,فروش,فروش"));
        }
        TFReviewActionSanad dlg;
        dlg.CanEditSanad = true;
        dlg.Prepare(1, 41, double(link));
        QVERIFY(dlg.B_Note->isVisibleTo(&dlg));
        QVERIFY(dlg.MsArticles.Locate(u"Acc_Code", QVariantList{kCash}));
        // The ID is kept so that later checks find this same article in the database and in the
        // list after it is read again.
        const qint64 cashId = dlg.MsArticles.FieldByName(u"ID").AsLargeInt();
        DialogScript script;
        // The first answer fills in the new description, the second closes the success message.
        script.Input(QStringLiteral("فروش نقدی")).Accept();
        QTest::keyClick(dlg.Grid, Qt::Key_F2);
        QCOMPARE(script.Texts().last(), QStringLiteral("اصلاح شرح با موفقيت انجام شد."));
        QCOMPARE(text(QStringLiteral("SELECT NOTE FROM dbo.Sanad WHERE ID = %1").arg(cashId)), QStringLiteral("فروش نقدی"));
        QCOMPARE(dlg.MsArticles.FieldByName(u"ID").AsLargeInt(), cashId);   // read again, on the same article
        QCOMPARE(dlg.MsArticles.FieldByName(u"NOTE").AsString(), QStringLiteral("فروش نقدی"));
        // An empty text and Cancel leave it.
        script.Clear();
        // Blanks alone count as an empty text. No answer is queued for a success message, since
        // none may follow.
        script.Input(QStringLiteral("   "));
        dlg.B_Note->click();
        script.Reject();
        dlg.EditNote();
        // One question for each attempt and no message after it; Clear above started the count
        // afresh.
        QCOMPARE(script.ShownDialogs().size(), 2);
        QCOMPARE(text(QStringLiteral("SELECT NOTE FROM dbo.Sanad WHERE ID = %1").arg(cashId)), QStringLiteral("فروش نقدی"));
    }

    // An operation without articles: an empty list, no date, nothing printed.
    void withoutArticles()
    {
        TFReviewActionSanad dlg;
        // The link alone selects the articles: kind 5 and number 3 differ from what the link was
        // made with, and the list is still simply empty.
        dlg.Prepare(5, 3, double(empty));
        QVERIFY(dlg.MsArticles.IsEmpty());
        QCOMPARE(dlg.L_Date->text(), QStringLiteral("تاريخ سند :"));
        DialogScript script;
        dlg.B_Print->click();
        // Neither a template chooser nor a message may open, whether scripted or not.
        QVERIFY(script.ShownDialogs().isEmpty() && script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstReviewAction)
#include "tst_review_action.moc"
