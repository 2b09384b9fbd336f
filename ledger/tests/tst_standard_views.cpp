// The standard voucher views as a user drives them: the single-voucher view over the final
// vouchers only (opening on the highest, a number not final refused, stepping, printing
// with nothing to print, the shipped template), and the chosen-vouchers view choosing 5 and
// 7, then 9 kept beside them, computed by the database, printed in the preview and exported.

#include "LedgerFixture.h"
#include "core/UAccess.h"
#include "core/UFast.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "ledger/UEstandardSanad.h"
#include "ledger/UFindSanad.h"
#include "ledger/URep_StandardSanad.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/GridPrint.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/system/Paths.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace qxtest;

class TstStandardViews : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk;
    int a5 = 0, a7 = 0, a9 = 0;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void finalise(int m)
    {
        QCOMPARE(Call(*clerk, QStringLiteral("Sodore_Sanad;1"), {{"M_Num", m}, {"Mes", 0}}, "Mes").toInt(), 1);
    }
    // The rows a grid shows, "RADIF:Acc_Code" each.
    static QStringList layout(const grid::GridView& g)
    {
        QStringList out;
        for (const QVector<QVariant>& r : g.Shown().rows)
            out << r.value(0).toString() + u':' + r.value(1).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("stdviews"));
        clerk = w->UserSession(QStringLiteral("5411"), {QStringLiteral("40020102")});
    }
    void cleanupTestCase()
    {
        clerk.reset();
        w.reset();
    }
    void init()
    {
        EmptyVoucherStore(co());
        a5 = Voucher(co(), 5, QStringLiteral("2024-04-02"));
        a7 = Voucher(co(), 7, QStringLiteral("2024-04-10"));
        a9 = Voucher(co(), 9);
        Article(co(), a5, kCash, false, QStringLiteral("10"), QStringLiteral("NOTE"), QStringLiteral("'فروش نقدی'"));
        Article(co(), a5, kPayable, true, QStringLiteral("10"));
        Article(co(), a7, kCheques, false, QStringLiteral("3"));
        Article(co(), a7, kPayable, true, QStringLiteral("3"));
        Article(co(), a9, kCash, false, QStringLiteral("4"));
        Article(co(), a9, kBounced, true, QStringLiteral("4"));
    }

    void singleVoucherShowsFinalVouchersOnly()
    {
        finalise(5);
        finalise(7);
        DialogScript script;
        qxtest::HouseGridStyle style;
        TFEstandardSanad f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Its grid takes the company's grid style.
        QCOMPARE(qxtest::UnstyledGrids(f), QStringList{});
        qxtest::SaveScreenshot(f, QStringLiteral("screen-FEstandardSanad"));
        // It opens on the highest final voucher, its date, totals and standard rows.
        QCOMPARE(f.E_Number->text(), QStringLiteral("7"));
        QCOMPARE(f.E_Date->text(), QStringLiteral("1403/01/22"));
        QCOMPARE(f.E_TBedeh->Value(), Currency::FromRials(3));
        QCOMPARE(layout(*f.Grid), (QStringList{"1:1002", "2:10020002", "3:1002000200001", "4:3001", "5:30010002",
                                               "6:3001000200001"}));
        QCOMPARE(f.Grid->SummaryText(QStringLiteral("BEDEH")), QStringLiteral("3"));
        // Names lose their first four blanks; the deeper levels stay indented.
        QCOMPARE(f.QRows.FieldByName(u"AccName").AsString(),
                 text(QStringLiteral("SELECT substr(Acc_Name, 5) FROM dbo.Accounting_Code WHERE Acc_Code = '1002'")));

        // A voucher that is not final, and one that does not exist, are refused; the shown
        // voucher stays.
        for (const char* typed : {"9", "12", "x"}) {
            script.Answer(mrClose);
            f.E_Number->setText(QString::fromLatin1(typed));
            f.LoadVoucher();
            QCOMPARE(script.LastText(), QStringLiteral("سندي با شماره مورد نظر وجود ندارد"));
            QCOMPARE(f.ShownNumber(), 7);
        }
        // Stepping among the final vouchers: back to 5, not before it, on to 7; from a number
        // outside the list to the last.
        f.E_Number->setText(QStringLiteral("7"));
        f.PriorVoucher();
        QCOMPARE(f.ShownNumber(), 5);
        QCOMPARE(layout(*f.Grid).size(), 6);
        QCOMPARE(f.QRows.FieldByName(u"NOTE").AsString(), QString());
        f.PriorVoucher();
        QCOMPARE(f.ShownNumber(), 5);
        f.NextVoucher();
        QCOMPARE(f.ShownNumber(), 7);
        f.E_Number->setText(QStringLiteral("9"));
        f.NextVoucher();
        QCOMPARE(f.E_Number->text(), QStringLiteral("7"));
        QCOMPARE(script.ShownDialogs().size(), 3);
        QVERIFY(script.Unexpected().isEmpty());

        // The shipped template of the group, with the parameter the print sets.
        SetupReportEngine();
        report::Report r;
        QVERIFY2(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/Repsanad_s.fr3"))), qPrintable(r.LastError()));
        r.SetConnection(&co());
        r.Params(QStringLiteral("Heads")).ByName(QStringLiteral("NuSanad")).SetAsInteger(5);
        QVERIFY2(r.Prepare(), qPrintable(r.Errors().join(u'\n')));
        QStringList printed;
        for (const report::PreparedItem& i : r.Prepared().pages.first().items)
            if (i.name == u"MNumber" || i.name == u"MDate" || i.name == u"MDesc" || i.name == u"MCode" || i.name == u"FBedeh" || i.name == u"MNote")
                printed << i.name + u'=' + i.text;
        QCOMPARE(printed, (QStringList{"MNumber=شماره سند: 5", "MDate=تاريخ سند: 1403/01/14", "MDesc=شرح: ", "MCode=1001",
                                       "MNote=", "MCode=10010001", "MNote=", "MCode=1001000100001", "MNote=فروش نقدی",
                                       "MCode=3001", "MNote=", "MCode=30010002", "MNote=", "MCode=3001000200001", "MNote=",
                                       "FBedeh=10"}));
        // The non-final voucher has no standard layout to print.
        r.Params(QStringLiteral("Heads")).ByName(QStringLiteral("NuSanad")).SetAsInteger(9);
        QVERIFY(r.Prepare());
        for (const report::PreparedPage& p : r.Prepared().pages)
            for (const report::PreparedItem& i : p.items)
                QVERIFY(i.name != u"MNumber" && i.name != u"MCode");
    }

    // With no final voucher the view opens empty, and printing says there is nothing.
    void singleVoucherWithoutFinalVouchers()
    {
        DialogScript script;
        TFEstandardSanad f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.E_Number->text(), QString());
        QCOMPARE(f.ShownNumber(), 0);
        script.Answer(mrClose);
        f.PrintVoucher();
        QCOMPARE(script.Texts(), QStringList{"اطلاعاتي براي چاپ وجود ندارد"});
        f.PriorVoucher();   // no final voucher to step to: nothing
        QCOMPARE(script.ShownDialogs().size(), 1);
    }

    // Choosing 5 and 7, then answering No and choosing 9: the layout of the three together;
    // Yes starts a new list; F3 removes the focused voucher; an empty list computes nothing.
    void chosenVouchers()
    {
        TFRep_StandardSanad* f = new TFRep_StandardSanad;
        QStringList choices{QStringLiteral("5,%1#7,%2#").arg(a5).arg(a7), QStringLiteral("9,%1#").arg(a9)};
        int asked = 0;
        f->ChooseVouchers = [&](QWidget*) -> std::optional<QString> { return choices.value(asked++); };
        DialogScript script;
        f->ChooseClick();
        QVERIFY(script.ShownDialogs().isEmpty());   // nothing to ask about yet
        script.Answer(mrNo);
        f->ChooseClick();
        QCOMPARE(script.LastText(), QStringLiteral("آیا می خواهید سندهای انتخاب شده قبلی حذف و لیست جدیدی انتخاب نمایید؟"));
        QCOMPARE(f->G_Chosen->Shown().rows.size(), 3);
        f->ComputeClick();
        const QString all = text(QStringLiteral("SELECT string_agg(RADIF || ':' || Acc_Code, ' ' ORDER BY RADIF) FROM "
                                                "dbo.Rep_Standard_Sanad(ARRAY[(%1,5),(%2,7),(%3,9)]::dbo.sanadnumber[])")
                                     .arg(a5).arg(a7).arg(a9));
        QCOMPARE(layout(*f->G_Result).join(u' '), all);
        QVERIFY(all.contains(QStringLiteral("10020003")));   // voucher 9's own account

        // F3 removes the focused voucher (7) after the question.
        f->MtChosen.Locate(u"Nusanad", 7);
        script.Answer(mrYes);
        f->RemoveClick();
        QCOMPARE(script.LastText(), QStringLiteral("آیا مطمئن به حذف هستید؟"));
        QStringList left;
        for (const QVector<QVariant>& r : f->G_Chosen->Shown().rows)
            left << r.value(0).toString();
        QCOMPARE(left, (QStringList{"5", "9"}));

        // Yes empties the list before the new choice; the finder given up adds nothing.
        choices = {QString()};
        asked = 0;
        script.Answer(mrYes);
        f->ChooseClick();
        QVERIFY(f->MtChosen.IsEmpty());
        f->ComputeClick();
        QVERIFY(f->G_Result->Shown().rows.isEmpty());
        QVERIFY(script.Unexpected().isEmpty());
        delete f;
    }

    // F2 through the voucher finder itself: its page of every voucher with the choice column;
    // the two ticked come into the list, Cancel adds nothing.
    void choosingInTheFinder()
    {
        TFRep_StandardSanad f;
        DialogScript script;
        QString page;
        bool choiceShown = false;
        script.Do([&](QDialog& d) {
            auto& ff = dynamic_cast<TFFindSanad&>(d);
            page = ff.PageName();
            choiceShown = ff.Ch_SelectAll->isVisible();
            for (int n : {5, 9}) {
                QVERIFY(ff.MTKol.Locate(u"M_Num", n));
                ff.MTKol.Edit();
                ff.MTKol.FieldByName(u"Sel").SetAsBoolean(true);
                ff.MTKol.Post();
            }
            ff.SelectKol();
        });
        f.ChooseClick();
        QCOMPARE(page, QStringLiteral("find_kol_sanad"));
        QVERIFY(choiceShown);
        QStringList chosen;
        for (int r = 0; r < f.MtChosen.ViewRowCount(); ++r)
            chosen << QStringLiteral("%1:%2").arg(f.MtChosen.ViewValue(r, 1).toInt()).arg(f.MtChosen.ViewValue(r, 0).toInt());
        chosen.sort();
        QCOMPARE(chosen, (QStringList{QStringLiteral("5:%1").arg(a5), QStringLiteral("9:%1").arg(a9)}));
        script.Answer(mrNo);
        script.Reject();
        f.ChooseClick();
        QCOMPARE(f.MtChosen.ViewRowCount(), 2);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The result prints through the grids' print in the preview, and exports through the
    // grid layer under the group's switch.
    void printAndExport()
    {
        finalise(5);
        TFRep_StandardSanad f;
        f.AddChosen(QStringLiteral("5,%1#7,%2#").arg(a5).arg(a7));
        f.ComputeClick();
        f.G_Result->ShowColumn(QStringLiteral("NOTE"), false);

        report::Report r;
        report::GridPrintOptions o;
        o.title = f.windowTitle();
        report::BuildGridReport(r, *f.G_Result, o);
        QVERIFY(r.Prepare());
        QStringList captions;
        for (int c = 0; c < 8; ++c)
            for (const report::PreparedItem& i : r.Prepared().pages.first().items)
                if (i.name == QStringLiteral("GridCaption%1").arg(c))
                    captions << i.text;
        QCOMPARE(captions, (QStringList{"رج", "کد حساب", "نام حساب", "تفضيل", "معين", "کل - بدهکار", "کل - بستانکار"}));

        DialogScript script;
        int pages = 0;
        QString title;
        script.Do([&](QDialog& d) {
            if (auto* p = d.findChild<report::PreviewWindow*>())
                pages = p->PageCount();
            d.reject();
        });
        f.PrintClick();
        QCOMPARE(pages, 1);

        // Export: refused without the group's switch, else written through the save dialog.
        KeptSession kept;
        GroupWorkFlags = 0;
        script.Answer(mrClose);
        f.ExportClick(grid::ExportFormat::Text);
        QCOMPARE(script.LastText(), QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\n"
                                                   "لطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد"));
        GroupWorkFlags = GW_CanExporteport;
        QTemporaryDir dir;
        QString proposed;
        const QString file = dir.filePath(QStringLiteral("std.txt"));
        script.Do([&](QDialog& d) {
            auto& fd = dynamic_cast<QFileDialog&>(d);
            proposed = QFileInfo(fd.selectedFiles().value(0)).fileName();
            fd.selectFile(file);
            static_cast<QDialog&>(fd).accept();
        });
        f.ExportClick(grid::ExportFormat::Text);
        QCOMPARE(proposed, QStringLiteral("گزارش استاندارد اسناد انتخابی.txt"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(out.readAll());
        QVERIFY2(written.contains(QStringLiteral("1;1001;")), qPrintable(written.left(200)));
        QVERIFY(!written.contains(QStringLiteral("شرح در سند")));
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstStandardViews)
#include "tst_standard_views.moc"
