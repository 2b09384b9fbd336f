// The party account reports against the real server, by clicks and keys: the chooser (the
// name condition read again at each non-empty change and dropped by Delete, the code
// filter over the rows read, the empty list's message), the three pages' readings (a party
// with accounts under three parents; the natures 0, 1 and 2; the closing voucher left
// out), the date checks, the detail level following its master row, the refusal of the
// ledger drill-down, the prints on the shipped templates.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "parties/UPickPanel.h"
#include "parties/URepGuys.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/URepGuyTafzil.h"
#include "reports/accounting/URepLedgers.h"
#include "shell/UActionDispatch.h"
#include "core/FiscalYear.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QStringList guyTafzilColumn(db::DataSet& ds, const char16_t* field)
{
    QStringList out;
    for (int r = 0; r < ds.ViewRowCount(); ++r)
        out << ds.ViewValue(r, ds.FieldByName(QStringView(field)).Index()).toString();
    return out;
}

void guyTafzilType(QWidget* w, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TstGuyTafzil : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    QPointer<TFRepGuyTafzil> f;

    // The window on a page, the chooser open as the actions leave it.
    void open(QWidget* (TFRepGuyTafzil::*page))
    {
        delete f;
        f = new TFRepGuyTafzil;
        f->PageControl->setCurrentWidget(f->*page);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->SelectGuys();
        f->AzEdit->SetDate(u"1405/02/01"_s);
        f->TaEdit->SetDate(u"1405/02/25"_s);
    }
    // Chooses party 2001 as a person does: its name typed, Enter in the list.
    void choose2001()
    {
        QApplication::setActiveWindow(f);
        f->E_GName->setFocus();
        guyTafzilType(f->E_GName, u"فرشید"_s);
        QTest::keyClick(f->P_Guys->Grid, Qt::Key_Return);
    }
    // The texts of the print the window makes, with the shipped templates.
    QStringList printed()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + u"/RepSource/"_s);
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        QStringList texts;
        qxtest::DialogScript s;
        s.Do([&](QDialog& d) {
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.text;
            d.done(mrCancel);
        });
        QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
        if (!s.Unexpected().isEmpty())
            texts << u"unexpected: "_s + s.Unexpected().join(u'|');
        return texts;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(u"guytafzil"_s);
        w->LoggedIn(u"5002"_s, {"Rep_AmalkardTafzil", "Rep_sumAmalKardTafzil", "Rep_TafzilGroup"});
        SetSessionValue(&TSession::VisGuys, u"ALL"_s);
        RegisterLedgerScreens();
        // 2001 with a note and three accounts under three parents (natures 0, 1 and 2).
        w->year(u"INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, Status) VALUES ('1002000190001', 'فرشید بدهکار', '0'), "
                "  ('3001000190001', 'فرشید بستانکار', '1'), ('1001000190001', 'فرشید ديگر', '2');"
                "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Kind, Note) VALUES ('2001', 'فرشید', 0, 'بدقول'), "
                "  ('2002', 'بهمن', 1, NULL), ('2003', 'سارا', 3, NULL);"
                "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('2001', '1002000190001', '10020001'), "
                "  ('2001', '3001000190001', '30010001'), ('2001', '1001000190001', '10010001');"
                "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date) VALUES (301, 301, '2026-04-01'), (303, 303, '2026-04-25'), "
                "  (304, 304, '2026-05-01'), (305, 305, '2026-05-05'), (306, 306, '2026-05-10'), (307, 307, '2026-05-15');"
                "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
                "  (301, '3001000190001', true, 0, 200, 'خريد'), (301, '10010002', false, 200, 0, 'x'), "
                "  (303, '1002000190001', false, 340, 0, 'فروش'), (303, '10010002', true, 0, 340, 'x'), "
                "  (304, '1002000190001', true, 0, 120, 'چک'), (304, '10010002', false, 120, 0, 'x'), "
                "  (305, '1001000190001', true, 0, 1000, 'حساب ديگر'), (305, '10010002', false, 1000, 0, 'x'), "
                "  (306, '1002000190001', true, 0, 999, 'بستن حساب'), (306, '10010002', false, 999, 0, 'x'), "
                "  (307, '3001000190001', true, 0, 20, 'اصلاح'), (307, '10010002', false, 20, 0, 'x');"
                "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date) VALUES (309, 309, '2026-06-25');"
                "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
                "  (309, '1002000190001', false, 50, 0, 'بعد'), (309, '10010002', true, 0, 50, 'x');"
                "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (306, 306, 'CloseAcc');"_s);
    }
    void cleanupTestCase()
    {
        delete f;
        w.reset();
    }

    // The chooser's name condition on the server, the code filter on the rows read, the
    // empty list's message; choosing reads the lines of the period at once, the closing
    // voucher left out, and colours the name of a party with a note.
    void chooserAndLines()
    {
        open(&TFRepGuyTafzil::Tb_Amalkard);
        QVERIFY(f->P_Guys->IsOpen());
        QCOMPARE(f->TGuys.RecordCount(), 3);
        QApplication::setActiveWindow(f);
        f->E_GName->setFocus();
        guyTafzilType(f->E_GName, u"سا"_s);
        QCOMPARE(guyTafzilColumn(f->TGuys, u"Guy_Code"), QStringList{u"2003"_s});
        QTest::keyClick(f->E_GName, Qt::Key_Backspace);
        QTest::keyClick(f->E_GName, Qt::Key_Backspace);
        QCOMPARE(f->TGuys.AllRowCount(), 1);   // the last non-empty text still holds
        QTest::keyClick(f->E_GName, Qt::Key_Delete);
        QCOMPARE(f->TGuys.RecordCount(), 3);
        QCOMPARE(guyTafzilColumn(f->TGuys, u"GyuKind").contains(u"همکار"_s), true);
        f->E_GCode->setFocus();
        QTest::keyClicks(f->E_GCode, u"2002"_s);
        QCOMPARE(guyTafzilColumn(f->TGuys, u"Guy_Code"), QStringList{u"2002"_s});
        QTest::keyClick(f->E_GCode, Qt::Key_Delete);
        guyTafzilType(f->E_GName, u"هيچکس"_s);
        {
            qxtest::DialogScript s;
            s.Accept();
            QTest::keyClick(f->P_Guys->Grid, Qt::Key_Return);
            QCOMPARE(s.Texts(), QStringList{u"هنوز هيچ شخص يا شرکتي براي مشاهده صورتحسابش ساخته نشده است"_s});
        }
        QVERIFY(!f->P_Guys->IsOpen());
        QVERIFY(!f->MsLines.Active());

        f->SelectGuys();
        choose2001();
        QCOMPARE(f->LbCode->text(), u"2001"_s);
        QCOMPARE(f->DescGuy, u"بدقول"_s);
        QVERIFY(f->LbName->styleSheet().contains(u"#ffcbe4"_s));
        QCOMPARE(guyTafzilColumn(f->MsLines, u"M_Num"), (QStringList{u"303"_s, u"304"_s, u"305"_s, u"307"_s}));
        QCOMPARE(f->MsLines.FieldByName(u"note").AsString(), u"فروش"_s + QChar(0x200F));
        qxtest::SaveScreenshot(*f, u"guy-tafzil-lines"_s);

        // An invalid start date: told, the lines stay.
        f->AzEdit->SetDate(u"1405/13/01"_s);
        qxtest::DialogScript s;
        s.Accept();
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(s.Texts(), QStringList{u"تاريخ شروع را درست وارد نمائيد."_s});
        QCOMPARE(f->MsLines.RecordCount(), 4);

        // The note in its balloon, freed when the chooser opens.
        QTest::mouseDClick(f->LbName, Qt::LeftButton);
        QVERIFY(f->FactorAssist);
        QCOMPARE(f->FactorAssist->Title(), u"يادآوري :"_s);
        QCOMPARE(f->FactorAssist->Text(), u"بدقول"_s);
        f->SelectGuys();
        QVERIFY(!f->FactorAssist);
        f->P_Guys->Close();

        // A layout saved is the next window's.
        f->cxGrid1->ShowColumn(u"Acc_Name"_s, false);
        QVERIFY(f->cxGrid1->SaveLayout());
        open(&TFRepGuyTafzil::Tb_Amalkard);
        choose2001();
        QVERIFY(f->cxGrid1->isColumnHidden(f->cxGrid1->ModelColumn(u"Acc_Name"_s)));
        f->cxGrid1->ResetLayout();
        f->AzEdit->SetDate(u"1405/13/01"_s);
        s.Clear();
        s.Accept();
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(s.Texts(), QStringList{u"تاريخ شروع را درست وارد نمائيد."_s});

        // The ledger drill-down needs its right.
        s.Clear();
        s.Accept();
        f->OpenLedgerOfRow(f->cxGrid1);
        QCOMPARE(s.Texts(), QStringList{u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s});
    }

    // The detail ledger of a row: refused without its right; opened on the row's account and
    // the window's period; an open one only comes to the front, its account unchanged.
    // The voucher of a grouped line opens nothing without the voucher right. A visibility
    // list limits the chooser.
    void drillDownsAndVisibility()
    {
        qxtest::Kept<bool> tafzil(UserAccess.FR_Tafzil);
        qxtest::Kept<TAccessForms> sanad(UserAccess.FSanad);
        qxtest::Kept<QDateTime> yearEnd(YearEndDate);
        YearEndDate = QDateTime(QDate(2027, 3, 20), QTime(0, 0));
        UserAccess.FR_Tafzil = true;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        open(&TFRepGuyTafzil::Tb_Sum);
        f->Dispatcher = &d;
        choose2001();
        QVERIFY(f->MsSums.Locate(u"Acc_Code", u"1002000190001"_s));
        const QString listed = f->MsSums.FieldByName(u"Acc_Name").AsString().trimmed();
        f->OpenLedgerOfRow(f->cxGrid3);
        QCOMPARE(area.subWindowList().size(), 1);
        auto* t = qobject_cast<TFRepTafzil*>(area.subWindowList().first()->widget());
        QVERIFY(t);
        QCOMPARE(t->LbCode[4]->text(), u"1002000190001"_s);
        QCOMPARE(t->LbName[4]->text(), listed);   // the parent's name, as the row lists it
        QCOMPARE(t->AzLb->text() + u'|' + t->TaLb->text(), u"1405/02/01|1405/02/25"_s);
        QVERIFY(f->MsSums.Locate(u"Acc_Code", u"3001000190001"_s));
        f->OpenLedgerOfRow(f->cxGrid3);
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(t->LbCode[4]->text(), u"1002000190001"_s);
        area.closeAllSubWindows();

        open(&TFRepGuyTafzil::Tb_Group);
        choose2001();
        UserAccess.FSanad = TAccessForms::NoAccess;
        qxtest::DialogScript s;
        f->OpenVoucherOfLine();
        QVERIFY(s.ShownDialogs().isEmpty());

        w->year(u"INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95902', 'ديدن');"
                "INSERT INTO dbo.Users (User_code, User_famil, User_Name, User_Pass, Gw_Code, Vi_Guys) "
                "VALUES ('5902', 'ديدن', 'ديدن', 'x', '95902', '2001,2003')"_s);
        qxtest::Kept<QString> vis(&TSession::VisGuys);
        SetSessionValue(&TSession::VisGuys, u"5902"_s);
        f->SelectGuys();
        QCOMPARE(guyTafzilColumn(f->TGuys, u"Guy_Code"), (QStringList{u"2003"_s, u"2001"_s}));
        f->P_Guys->Close();
    }

    // The totals per account by nature; the grouped page's detail follows its master row;
    // each page prints on its template.
    void sumsGroupsAndPrints()
    {
        open(&TFRepGuyTafzil::Tb_Sum);
        choose2001();
        QCOMPARE(guyTafzilColumn(f->MsSums, u"Acc_Code"), (QStringList{u"1001000190001"_s, u"1002000190001"_s, u"3001000190001"_s}));
        QStringList mande;
        for (const QString& m : guyTafzilColumn(f->MsSums, u"Mande"))
            mande << QString::number(m.toDouble());
        QCOMPARE(mande, (QStringList{u"1000"_s, u"220"_s, u"20"_s}));   // |0 - 1000|, 340 - 120, 20 - 0
        QStringList texts = printed();
        QVERIFY2(texts.contains(u"فرشید"_s) && texts.contains(u"1405/02/01"_s), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(u"1001000190001"_s));

        open(&TFRepGuyTafzil::Tb_Group);
        choose2001();
        QCOMPARE(f->MsGroup.RecordCount(), 3);
        QVERIFY(f->MsGroup.Locate(u"Acc_Code", u"1002000190001"_s));
        QCOMPARE(guyTafzilColumn(f->MsGroupLines, u"M_Num"), (QStringList{u"303"_s, u"304"_s}));
        QVERIFY(f->MsGroup.Locate(u"Acc_Code", u"3001000190001"_s));
        QCOMPARE(guyTafzilColumn(f->MsGroupLines, u"M_Num"), QStringList{u"307"_s});
        qxtest::SaveScreenshot(*f, u"guy-tafzil-group"_s);
        texts = printed();
        QVERIFY2(texts.contains(u"اصلاح"_s + QChar(0x200F)) && texts.contains(u"فروش"_s + QChar(0x200F)), qPrintable(texts.join(u'|')));
        QCOMPARE(texts.count(u"حساب ديگر"_s + QChar(0x200F)), 1);

        open(&TFRepGuyTafzil::Tb_Amalkard);
        choose2001();
        texts = printed();
        QVERIFY2(texts.contains(u"چک"_s + QChar(0x200F)) && !texts.contains(u"بستن حساب"_s + QChar(0x200F)), qPrintable(texts.join(u'|')));
    }
};

QX_TEST_CLASS(TstGuyTafzil)
#include "tst_guy_tafzil.moc"
