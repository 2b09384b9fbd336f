// The goods management screen driven as a person would: the list with its joins and the
// user's goods list, the group, section and supplier filters, the name and code searches
// (a code found only as a secondary code), selection mode with its count, activation and
// deactivation, the printed list, the labels and the barcode button for each display code,
// the export refused without the group's switch, the closed year and branch mode with their
// keys, the editor opened through the registry; and the deletion: each status of Del_Kala,
// the independent branch's rule on the single and the bulk paths, the bulk count and the
// stop on a database error.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "goods/UKala.h"
#include "goods/UKala_NE.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "goods/labels/ULabelRun.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QMenu>
#include <memory>

namespace {

const QString kNoRight = QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\n"
                                        "لطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد");

} // namespace

class TstGoodsManagement : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<TBranchRole> role_{&TInstallation::BranchRole};
    qxtest::Kept<bool> branchMode_{&TInstallation::BranchMode};
    qxtest::Kept<quint8> yearFlags_{YearStateFlags};
    qxtest::Kept<quint8> groupFlags_{GroupWorkFlags};
    qxtest::Kept<QString> visKala_{&TSession::VisKala}, reports_{&TAppPaths::ReportPath};

    int count(const QString& sql) { return w->yearValue(sql).toInt(); }
    QStringList listed(TFKala& f)
    {
        QStringList out;
        for (f.TKalaId.First(); !f.TKalaId.Eof(); f.TKalaId.Next())
            out << f.TKalaId.FieldByName(u"K_Code").AsString();
        f.TKalaId.First();
        return out;
    }
    // The texts the prepared report shows.
    static QStringList printed(report::Report& r)
    {
        QStringList out;
        for (const report::PreparedPage& p : r.Prepared().pages)
            for (const report::PreparedItem& i : p.items)
                out << i.text;
        return out;
    }
    void go(TFKala& f, const char* code) { QVERIFY(f.TKalaId.Locate(u"K_Code", QString::fromLatin1(code))); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("goodsmgmt"));
        w->LoggedIn(QStringLiteral("5000"), {"F_Kala", "F_MinMaxKala", "Kala_ImportFromExcel", "B_ChapBarcode"});
        FDM0->ThisYearIsActive = true;
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        RegisterForm(QStringLiteral("TFKala_NE"), [](QWidget* owner) -> QWidget* { return new QDialog(owner); });
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        SetInstallationValue(&TInstallation::BranchRole, TBranchRole::None);
        SetInstallationValue(&TInstallation::BranchMode, false);
        SetSessionValue(&TSession::VisKala, QStringLiteral("5000"));
        YearStateFlags = 0;
        FDM0->ThisYearIsActive = true;
        w->year(QStringLiteral(
            "DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; DELETE FROM dbo.BoKala; DELETE FROM dbo.BoAgree; DELETE FROM dbo.Booth; DELETE FROM dbo.BoExhibitors; DELETE FROM dbo.KalaOCode; DELETE FROM dbo.KalaSector;"
            "DELETE FROM dbo.Tmp_Model; DELETE FROM dbo.Tmp_Color; DELETE FROM dbo.Tmp_Exp; DELETE FROM dbo.Tmp_Serial;"
            "DELETE FROM dbo.D_Draft; DELETE FROM dbo.H_Draft; DELETE FROM dbo.Kala_AwardD; DELETE FROM dbo.Kala_AwardH;"
            "DELETE FROM dbo.ManfFormula; DELETE FROM dbo.D_StockTaking; DELETE FROM dbo.H_StockTaking;"
            "DELETE FROM dbo.TmpDFactor; DELETE FROM dbo.TmpHFactor;"
            "DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId; DELETE FROM dbo.GI_Kala; DELETE FROM dbo.Unit1;"
            "UPDATE dbo.Users SET Vi_Kala = 'ALL' WHERE User_code = '5000';"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم', 1), ('96', 'شعبه', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12001', 'برقی', '12', 2),"
            " ('12002', 'آشپزخانه', '12', 2), ('96001', 'خود شعبه', '96', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'عدد'), (2, 'کارتن');"
            "INSERT INTO dbo.BoExhibitors (ExhCode, ExhName) VALUES (7, 'تامین الف');"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, Barcode, K_CodeFani, K_ProviderKind, K_ProviderCode) VALUES"
            " ('12-001-00000001', 'لامپ کم مصرف', '12001', 1, 'U100', '6260001', 'F1', 'I', NULL),"
            " ('12-002-00000001', 'قابلمه', '12002', 2, 'U200', '6260002', NULL, 'I', NULL),"
            " ('96-001-00000001', 'لامپ شعبه', '96001', 1, NULL, NULL, 'F3', 'E', 7),"
            " ('12-001-00000002', 'بی واحد', '12001', 99, NULL, NULL, NULL, 'I', NULL);"
            "INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('OC-9', '12-002-00000001');"));
    }

    // The list joins unit, section and group (a goods item of a unit that is missing is not
    // listed) and the supplier (outer); it keeps to the user's goods list.
    void theListAndTheUsersGoodsList()
    {
        TFKala f;
        QCOMPARE(listed(f), (QStringList{"12-001-00000001", "12-002-00000001", "96-001-00000001"}));
        go(f, "96-001-00000001");
        QCOMPARE(f.TKalaId.FieldByName(u"ExhName").AsString(), QStringLiteral("تامین الف"));
        QCOMPARE(f.TKalaId.FieldByName(u"ProviderKind").AsString(), QStringLiteral("خارج?"));
        QCOMPARE(f.TKalaId.FieldByName(u"GName").AsString(), QStringLiteral("شعبه"));
        // An outside supplier's row in the highlight colours, the others not.
        const auto background = [&](int row) {
            return f.Grid->model()->data(f.Grid->model()->index(row, 1), Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(background(f.TKalaId.RecNo() - 1), QColor(255, 179, 217));
        QVERIFY(background(0) != QColor(255, 179, 217));
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = '12-002-00000001,96-001-00000001' WHERE User_code = '5000'"));
        f.RefreshList();
        QCOMPARE(listed(f), (QStringList{"12-002-00000001", "96-001-00000001"}));
    }

    // Group, section, supplier: each re-reads the list; emptying the group leaves no
    // condition and a disabled section box.
    void filters()
    {
        TFKala f;
        QVERIFY(!f.L_Section->isEnabled());
        QVERIFY(f.L_Group->SetKeyValue(QStringLiteral("12")));
        f.GroupChosen();
        QVERIFY(f.L_Section->isEnabled());
        QCOMPARE(listed(f).size(), 2);
        QVERIFY(f.L_Section->SetKeyValue(QStringLiteral("12002")));
        f.SectionChosen();
        QCOMPARE(listed(f), QStringList{"12-002-00000001"});
        f.ClearSection();
        QCOMPARE(listed(f).size(), 2);
        QVERIFY(f.L_Section->SetKeyValue(QStringLiteral("12002")));
        f.SectionChosen();
        f.ClearGroup();
        QCOMPARE(listed(f).size(), 3);
        QVERIFY(!f.L_Section->isEnabled());
        QVERIFY(!f.L_Section->HasChoice());

        f.Rg_Supplier->SetItemIndex(1);   // outside suppliers
        QVERIFY(f.L_Supplier->isEnabled());
        QCOMPARE(listed(f), QStringList{"96-001-00000001"});
        f.Rg_Supplier->SetItemIndex(2);   // own goods
        QVERIFY(!f.L_Supplier->isEnabled());
        QCOMPARE(listed(f).size(), 2);
        f.Rg_Supplier->SetItemIndex(0);
        QCOMPARE(listed(f).size(), 3);
    }

    // Name search by pattern; code search in the user code, barcode and technical code, then
    // in the secondary codes (the owner alone, named in the message); nothing found: an empty
    // list without a message.
    void searches()
    {
        qxtest::DialogScript script;
        TFKala f;
        f.E_Name->setText(QStringLiteral("لامپ"));
        QCOMPARE(listed(f), (QStringList{"12-001-00000001", "96-001-00000001"}));
        f.E_Name->setText(QStringLiteral("لامپ+شعبه"));
        QCOMPARE(listed(f), QStringList{"96-001-00000001"});
        f.E_Code->setText(QStringLiteral("u20"));
        QVERIFY(f.E_Name->text().isEmpty());
        QCOMPARE(listed(f), QStringList{"12-002-00000001"});
        f.E_Code->setText(QStringLiteral("F3"));
        QCOMPARE(listed(f), QStringList{"96-001-00000001"});
        script.Answer(mrOk);
        f.E_Code->setText(QStringLiteral("OC-9"));
        QCOMPARE(listed(f), QStringList{"12-002-00000001"});
        QCOMPARE(script.LastText(), QStringLiteral("این کد بعنوان کد فرعی کالای قابلمه تعریف شده است."));
        f.E_Code->setText(QStringLiteral("nothing"));
        QVERIFY(listed(f).isEmpty());
        QCOMPARE(script.ShownDialogs().size(), 1);
        f.E_Code->clear();
        QCOMPARE(listed(f).size(), 3);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Selection mode: the check column, the count, edit and delete off and the marked
    // goods' items on; deactivating the marked goods changes those alone and leaves the
    // mode; activating all brings every goods item back.
    void selectionAndActivation()
    {
        qxtest::DialogScript script;
        TFKala f;
        f.show();
        QVERIFY(!f.Item(QStringLiteral("A_DeactMarked"))->isEnabled());
        f.Item(QStringLiteral("A_Selection"))->trigger();
        QVERIFY(f.SelectionMode());
        QVERIFY(f.Grid->IsColumnShown(QStringLiteral("Sel")));
        QVERIFY(!f.B_Edit->isEnabled());
        QVERIFY(!f.B_Delete->isEnabled());
        QVERIFY(f.Item(QStringLiteral("A_DeactMarked"))->isEnabled());
        QVERIFY(f.Ch_All->isEnabled());
        go(f, "12-001-00000001");
        f.SetMark(QStringLiteral("12-001-00000001"), true);
        f.SetMark(QStringLiteral("96-001-00000001"), true);
        QCOMPARE(f.L_Count->text(), QStringLiteral("(2)"));
        QVERIFY(f.TKalaId.FieldByName(u"Sel").AsBoolean());
        script.Answer(mrYes).Answer(mrOk);
        f.Item(QStringLiteral("A_DeactMarked"))->trigger();
        QCOMPARE(script.Texts().first(), QStringLiteral("آيا مطمئن به غير فعال کردن کالاهاي انتخابي هستيد؟"));
        QCOMPARE(script.LastText(), kMsgOperationDone);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE NOT Active")), 2);
        QVERIFY(!w->yearValue(QStringLiteral("SELECT Active FROM dbo.KalaId WHERE K_Code = '96-001-00000001'")).toBool());
        QVERIFY(!f.SelectionMode());
        QVERIFY(f.B_Edit->isEnabled());
        // All goods: no question answered No changes nothing; Yes makes every item active.
        script.Clear();
        script.Answer(mrNo);
        f.Item(QStringLiteral("A_ActAll"))->trigger();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE NOT Active")), 2);
        script.Answer(mrYes).Answer(mrOk);
        f.Item(QStringLiteral("A_ActAll"))->trigger();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE NOT Active")), 0);
        // Select all marks every row the grid shows.
        f.SetSelectionMode(true);
        f.Ch_All->click();
        QCOMPARE(f.L_Count->text(), QStringLiteral("(3)"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The print takes the visible goods by the name text, group and section; an empty list
    // has nothing to print; the label of a row and of the marked rows.
    void printAndLabels()
    {
        qxtest::DialogScript script;
        TFKala f;
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        int rows = -1;
        QStringList texts;
        script.Do([&](QDialog& d) {
            rows = r.PageCount();
            texts = printed(r);
            d.done(mrCancel);
        });
        f.E_Name->setText(QStringLiteral("لامپ"));
        f.RunCommand(TListForm::CmdPrint);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(rows, 1);
        QCOMPARE(r.Params(QStringLiteral("Kala")).ByName(u"Name").Value().toString(), QStringLiteral("لامپ"));
        // The two lamps, not the pot.
        QVERIFY(texts.contains(QStringLiteral("لامپ کم مصرف")));
        QVERIFY(texts.contains(QStringLiteral("لامپ شعبه")));
        QVERIFY(!texts.contains(QStringLiteral("قابلمه")));

        script.Clear();
        script.Do([](QDialog& d) { d.done(mrCancel); });
        f.E_Name->clear();
        go(f, "12-002-00000001");
        f.PrintLabel();
        QCOMPARE(r.Params(QStringLiteral("MsKala")).ByName(u"KCode").Value().toString(), QStringLiteral("12-002-00000001"));
        script.Clear();
        script.Answer(mrOk);
        f.PrintGroupLabels();
        QCOMPARE(script.LastText(), QStringLiteral("کالایی برای چاپ وجود ندارد"));
        f.SetSelectionMode(true);
        f.SetMark(QStringLiteral("12-001-00000001"), true);
        script.Do([&](QDialog& d) {
            texts = printed(r);
            d.done(mrCancel);
        });
        f.PrintGroupLabels();
        QVERIFY(texts.contains(QStringLiteral("لامپ کم مصرف")));
        QVERIFY(!texts.contains(QStringLiteral("قابلمه")));

        f.E_Name->setText(QStringLiteral("هیچ"));
        script.Clear();
        script.Answer(mrOk);
        f.RunCommand(TListForm::CmdPrint);
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The barcode button by the company's display code: the code it needs, its message when
    // empty, otherwise the shared dialog's barcode page reading the screen's row.
    void barcodeButtonByDisplayCode_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("expected");   // the message, or the page's caption
        QTest::newRow("AC without barcode") << "AC" << "96-001-00000001" << "براي اين كالا باركد تعريف نشده است";
        QTest::newRow("BC with barcode") << "BC" << "12-001-00000001" << "چاپ باركد";
        QTest::newRow("UC without user code") << "UC" << "96-001-00000001" << "براي اين كالا كد كاربر تعريف نشده است";
        QTest::newRow("UC with user code") << "UC" << "12-002-00000001" << "چاپ باركد";
        QTest::newRow("FC without technical code") << "FC" << "12-002-00000001" << "براي اين كالا كد فني تعريف نشده است";
        QTest::newRow("FC with technical code") << "FC" << "96-001-00000001" << "چاپ باركد";
    }
    void barcodeButtonByDisplayCode()
    {
        QFETCH(QString, which);
        QFETCH(QString, goods);
        QFETCH(QString, expected);
        w->year(QStringLiteral("UPDATE dbo.Options SET KalaCodeShow = '%1'").arg(which));
        qxtest::DialogScript script;
        TFKala f;
        go(f, goods.toLatin1().constData());
        QString page, name, title;
        script.Do([&](QDialog& d) {
            auto* s = qobject_cast<TFLabelRun*>(&d);
            if (s) {
                page = s->metaObject()->className();
                name = s->Lb_KalaName->text();
                QCOMPARE(s->KalaList, &f.TKalaId);
                title = d.windowTitle();
            }
            d.done(mrCancel);
        });
        f.PrintBarcode();
        if (expected == u"چاپ باركد") {
            QCOMPARE(page, QStringLiteral("TFLabelRun"));
            QCOMPARE(title, expected);
            QCOMPARE(name, f.TKalaId.FieldByName(u"K_Name1").AsString());
        } else {
            QCOMPARE(script.LastText(), expected);
        }
    }

    // Without the barcode flag: the screen refusal. Without the export switch: the export
    // writes nothing.
    void barcodeRightAndExportSwitch()
    {
        qxtest::DialogScript script;
        TFKala f;
        {
            qxtest::Kept<bool> flag(UserAccess.B_ChapBarcode);
            UserAccess.B_ChapBarcode = false;
            script.Answer(mrOk);
            f.PrintBarcode();
            QCOMPARE(script.LastText(), QStringLiteral("کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"));
        }
        GroupWorkFlags = 0;
        script.Clear();
        script.Answer(mrOk);
        f.B_Export->menu()->actions().first()->trigger();
        QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
    }

    // A closed year: browse only; the operations keep the scale items and the minimum and
    // maximum stock; F2, F3, F4 and Ctrl+digits do nothing. Branch mode: the same, and every
    // key but Esc is ignored. A year with its next year made: the operations off.
    void closedYearAndBranchRestrictions()
    {
        qxtest::DialogScript script;
        FDM0->ThisYearIsActive = false;
        {
            TFKala f;
            f.show();
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QVERIFY(!f.B_New->isEnabled());
            QVERIFY(!f.B_Edit->isEnabled());
            QVERIFY(!f.B_Delete->isEnabled());
            QVERIFY(!f.B_Import->isEnabled());
            QVERIFY(f.B_Operations->isEnabled());
            QVERIFY(!f.Item(QStringLiteral("A_Selection"))->isEnabled());
            QVERIFY(!f.Item(QStringLiteral("A_DelAll"))->isEnabled());
            QVERIFY(!f.Item(QStringLiteral("A_Scale"))->isEnabled());   // enabled by the year, off while unregistered
            QTest::keyClick(f.Grid, Qt::Key_F3);
            QTest::keyClick(f.Grid, Qt::Key_F2);
            QTest::keyClick(f.Grid, Qt::Key_1, Qt::ControlModifier);
            QCOMPARE(script.ShownDialogs().size(), 0);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId")), 4);
        }
        FDM0->ThisYearIsActive = true;
        YearStateFlags = kYearNextCreated;
        {
            TFKala f;
            QVERIFY(!f.B_Operations->isEnabled());
            QVERIFY(!f.B_New->isEnabled());
        }
        YearStateFlags = 0;
        SetInstallationValue(&TInstallation::BranchMode, true);
        SetInstallationValue(&TInstallation::BranchRole, TBranchRole::Branch);
        {
            TFKala f;
            f.show();
            QVERIFY(f.B_Operations->isEnabled());
            QVERIFY(!f.B_Delete->isEnabled());
            QTest::keyClick(&f, Qt::Key_F8);
            QTest::keyClick(f.Grid, Qt::Key_F3);
            QCOMPARE(script.ShownDialogs().size(), 0);
        }
        QVERIFY(script.Unexpected().isEmpty());
    }

    // F2 and F4 open the goods editor through its own calls (a new item, the focused item's
    // change); the list stays on the focused item after a cancelled change.
    void editorFromTheKeys()
    {
        qxtest::DialogScript script;
        TFKala f;
        f.show();
        TKalaFormKind kind = Fkala_None;
        auto seen = [&](QDialog& d) {
            auto* e = qobject_cast<TFKala_NE*>(&d);
            kind = e ? e->FormKind : Fkala_None;
            d.done(mrCancel);
        };
        script.Do(seen);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Grid->setFocus();
        QTest::keyClick(f.Grid, Qt::Key_F2);
        QCOMPARE(int(kind), int(Fkala_New));
        go(f, "12-001-00000001");
        script.Do(seen);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(f.Grid, Qt::Key_F4);
        QCOMPARE(int(kind), int(FKala_Edit));
        QCOMPARE(f.TKalaId.FieldByName(u"K_Code").AsString(), QStringLiteral("12-001-00000001"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Each status of Del_Kala by the usage it finds, with its message; a goods item without
    // usage goes with its stock row and secondary codes.
    void deletionStatuses_data()
    {
        QTest::addColumn<QString>("usage");
        QTest::addColumn<int>("status");
        const QString k = QStringLiteral("12-002-00000001");
        QTest::newRow("-1 stock") << QStringLiteral("UPDATE dbo.KalaId SET All_Inventory = 2 WHERE K_Code = '%1'") << -1;
        QTest::newRow("-2 a warehouse's stock") << QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 2 WHERE K_Code = '%1'") << -2;
        QTest::newRow("-3 value") << QStringLiteral("UPDATE dbo.Inventory SET BYearArzesh = 5 WHERE K_Code = '%1'") << -3;
        QTest::newRow("-7 dispatch") << QStringLiteral("SELECT 1") << -7;
        QTest::newRow("-8 receipt") << QStringLiteral("SELECT 1") << -8;
        QTest::newRow("-9 draft") << QStringLiteral("INSERT INTO dbo.H_Draft (Id, D_Kind) VALUES (1, 1);"
                                                   "INSERT INTO dbo.D_Draft (Id, K_Code) VALUES (1, '%1')") << -9;
        QTest::newRow("-10 temporary line") << QStringLiteral("INSERT INTO dbo.TmpHFactor (Id) VALUES (1);"
                                                              "INSERT INTO dbo.TmpDFactor (Id, K_Code) VALUES (1, '%1')") << -10;
        QTest::newRow("-11 temporary batch") << QStringLiteral("INSERT INTO dbo.TmpHFactor (Id) VALUES (1) ON CONFLICT DO NOTHING;INSERT INTO dbo.Tmp_Exp (TmpHeader_id, A_Code, K_Code, BatchNo) VALUES (1, '101', '%1', 'B1')") << -11;
        QTest::newRow("-12 temporary model") << QStringLiteral("INSERT INTO dbo.TmpHFactor (Id) VALUES (1) ON CONFLICT DO NOTHING;INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code) VALUES (1, '101', '%1', 'M1')") << -12;
        QTest::newRow("-13 temporary colour") << QStringLiteral("INSERT INTO dbo.TmpHFactor (Id) VALUES (1) ON CONFLICT DO NOTHING;INSERT INTO dbo.Tmp_Color (TmpHeader_Id, A_Code, K_Code, M_Code, C_Code) VALUES (1, '101', '%1', 'M1', 'C1')") << -13;
        QTest::newRow("-14 temporary serial") << QStringLiteral("INSERT INTO dbo.TmpHFactor (Id) VALUES (1) ON CONFLICT DO NOTHING;INSERT INTO dbo.Tmp_Serial (TmpHeader_id, A_Code, K_Code, SerialNu) VALUES (1, '101', '%1', 'S1')") << -14;
        QTest::newRow("-15 components") << QStringLiteral("INSERT INTO dbo.KalaSector (MasterCode, SectorCode) VALUES ('%1', '12-001-00000001')") << -15;
        QTest::newRow("-15 formula") << QStringLiteral("INSERT INTO dbo.ManfFormula (MFF_MasterCode) VALUES ('%1')") << -15;
        QTest::newRow("-16 a component") << QStringLiteral("INSERT INTO dbo.KalaSector (MasterCode, SectorCode) VALUES ('12-001-00000001', '%1')") << -16;
        QTest::newRow("-17 award") << QStringLiteral("INSERT INTO dbo.Kala_AwardH (Awh_K_Code) VALUES ('%1')") << -17;
        QTest::newRow("-19 stock-taking tag") << QStringLiteral("INSERT INTO dbo.H_StockTaking (ST_Id, ST_Num, BeginDate, Stock_ACode) VALUES (1, 1, now(), '101');"
                                                                "INSERT INTO dbo.D_StockTaking (St_ID, A_Code, K_Code) VALUES (1, '101', '%1')") << -19;
        QTest::newRow("-20 agreement") << QStringLiteral("INSERT INTO dbo.Booth (BoNu, BoName) VALUES (1, 'غرفه یک') ON CONFLICT DO NOTHING;INSERT INTO dbo.BoAgree (BoAg_Num, ExhID, Bo_ID, AgAzDate, AgTaDate) SELECT 1, e.ExhRID, b.Bo_ID, localtimestamp, localtimestamp FROM dbo.BoExhibitors e, dbo.Booth b LIMIT 1;INSERT INTO dbo.BoKala (ExhId, BoAg_Id, K_Code) SELECT a.ExhID, a.BoAg_Id, '%1' FROM dbo.BoAgree a") << -20;
        QTest::newRow("1 deleted") << QStringLiteral("SELECT 1") << 1;
        Q_UNUSED(k);
    }
    void deletionStatuses()
    {
        QFETCH(QString, usage);
        QFETCH(int, status);
        const QString k = QStringLiteral("12-002-00000001");
        w->year(QStringLiteral("DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz;"
                               "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی') ON CONFLICT DO NOTHING;"
                               "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', '%1')").arg(k));
        if (status == -7 || status == -8)
            w->year(QStringLiteral("INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) VALUES (1, 1, %1, 1, now(), '1405/01/01');"
                                   "INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl) "
                                   "VALUES (1, 1, '%2', '101', %3, 1, now(), 'N', 'R', false);"
                                   // the line alone, without the stock it moved
                                   "UPDATE dbo.Inventory SET Mojodi = 0 WHERE K_Code = '%2';"
                                   "UPDATE dbo.KalaId SET All_Inventory = 0, RealInventory = 0 WHERE K_Code = '%2'")
                        .arg(status == -7 ? 1 : 0).arg(k).arg(status == -7 ? -1 : 1));
        else
            w->year(usage.arg(k));
        qxtest::DialogScript script;
        TFKala f;
        go(f, "12-002-00000001");
        script.Answer(mrYes).Answer(mrOk);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.Texts().first(), kMsgKalaAskDelete);
        QCOMPARE(script.LastText(), status == 1 ? kMsgKalaDeleted : OutcomeText(kDelKala, status));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE K_Code = '%1'").arg(k)), status == 1 ? 0 : 1);
        if (status == 1) {
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Inventory WHERE K_Code = '%1'").arg(k)), 0);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaOCode")), 0);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ac_Desc = 'حذف کالا' AND Ref_Nu = '%1'").arg(k)), 1);
        } else {
            QCOMPARE(count(QStringLiteral("SELECT dbo.Del_Kala('%1')").arg(k)), status);
        }
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The message of each refusing status, and of a status outside the table.
    void deletionMessages()
    {
        qxtest::DialogScript script;
        TFKala f;
        go(f, "12-002-00000001");
        w->year(QStringLiteral("INSERT INTO dbo.TmpHFactor (Id) VALUES (1) ON CONFLICT DO NOTHING;INSERT INTO dbo.Tmp_Serial (TmpHeader_id, A_Code, K_Code, SerialNu) VALUES (1, '101', '12-002-00000001', 'S1')"));
        script.Answer(mrYes).Answer(mrOk);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.LastText(), QStringLiteral("کد اين کالا در جدول تمپ سريال وجود دارد"));
        QCOMPARE(OutcomeText(kDelKala, -21), QStringLiteral("خطای مدیریت نشده در حذف کالا \r\nError Code is Equal : -21"));
        QCOMPARE(BulkDeletionMessage(0), kMsgOperationDone);
        QCOMPARE(BulkDeletionMessage(3), QStringLiteral("تعداد 3 کالا بدليل کارکرد حذف نشدند"));
    }

    // The independent branch: goods of group 12 are never deleted, on the single path (no
    // question asked) and on both bulk paths (counted as not deleted); goods of group 96
    // reach Del_Kala.
    void independentBranchRuleOnEveryPath()
    {
        SetInstallationValue(&TInstallation::BranchRole, TBranchRole::IndependentBranch);
        qxtest::DialogScript script;
        TFKala f;
        f.show();
        go(f, "12-002-00000001");
        script.Answer(mrOk);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.Texts(), QStringList{kMsgKalaCentreGroup});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId")), 4);

        // Marked: group 12 and 96; the branch's own goes, the centre's is counted.
        f.SetSelectionMode(true);
        f.SetMark(QStringLiteral("12-002-00000001"), true);
        f.SetMark(QStringLiteral("96-001-00000001"), true);
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.Item(QStringLiteral("A_DelMarked"))->trigger();
        QCOMPARE(script.LastText(), QStringLiteral("تعداد 1 کالا بدليل کارکرد حذف نشدند"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE K_Code = '96-001-00000001'")), 0);
        QVERIFY(!f.SelectionMode());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ac_Desc = 'حذف کالای راکد' AND Ref_Nu = '96-001-00000001'")), 1);

        // All goods: the three left are the centre's.
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.Item(QStringLiteral("A_DelAll"))->trigger();
        QCOMPARE(script.LastText(), QStringLiteral("تعداد 3 کالا بدليل کارکرد حذف نشدند"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId")), 3);
        // The routine the search dialog calls keeps the rule too.
        script.Clear();
        script.Answer(mrOk);
        QCOMPARE(DeleteGoodsItem(QStringLiteral("12-002-00000001"), QStringLiteral("12002"), QStringLiteral("FSearchKala")).kind,
                 TOpResult::Refused);
        QCOMPARE(script.Texts(), QStringList{kMsgKalaCentreGroup});
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Bulk deletion of all goods outside an independent branch: the goods with usage are
    // counted, the rest go; goods outside the user's list are not touched; an empty list
    // ends with the success message.
    void bulkDeletionCountsAndVisibility()
    {
        w->year(QStringLiteral("INSERT INTO dbo.TmpHFactor (Id) VALUES (1) ON CONFLICT DO NOTHING;INSERT INTO dbo.Tmp_Exp (TmpHeader_id, A_Code, K_Code, BatchNo) VALUES (1, '101', '12-001-00000001', 'B1');"
                               "UPDATE dbo.Users SET Vi_Kala = '12-001-00000001,12-002-00000001' WHERE User_code = '5000'"));
        qxtest::DialogScript script;
        TFKala f;
        script.Answer(mrYes).Answer(mrOk);
        f.Item(QStringLiteral("A_DelAll"))->trigger();
        QCOMPARE(script.LastText(), QStringLiteral("تعداد 1 کالا بدليل کارکرد حذف نشدند"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId")), 3);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE K_Code = '96-001-00000001'")), 1);
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = '' WHERE User_code = '5000'"));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.Item(QStringLiteral("A_DelAll"))->trigger();
        QCOMPARE(script.LastText(), kMsgOperationDone);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A database error stops the bulk loop at once: logged, one message, no count.
    void bulkDeletionStopsOnDatabaseError()
    {
        w->year(QStringLiteral("CREATE OR REPLACE FUNCTION dbo.QX_FailDel() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "IF OLD.K_Code = '12-002-00000001' THEN RAISE EXCEPTION 'boom'; END IF; RETURN OLD; END $$;"
                               "CREATE TRIGGER QX_FailDel BEFORE DELETE ON dbo.KalaId FOR EACH ROW EXECUTE FUNCTION dbo.QX_FailDel()"));
        qxtest::DialogScript script;
        TFKala f;
        script.Answer(mrYes).Answer(mrOk);
        f.Item(QStringLiteral("A_DelAll"))->trigger();
        w->year(QStringLiteral("DROP TRIGGER QX_FailDel ON dbo.KalaId; DROP FUNCTION dbo.QX_FailDel()"));
        QCOMPARE(script.LastText(), kMsgDeleteFailed);
        QCOMPARE(script.ShownDialogs().size(), 2);
        // Ordered by code: the first went, the loop stopped at the second.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE K_Code = '12-001-00000001'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE K_Code = '96-001-00000001'")), 1);
    }

    // The server checks the right: a user without either deletion right is refused.
    void theServerChecksTheRight()
    {
        auto c = w->UserSession(QStringLiteral("5010"), {QStringLiteral("211401")});
        bool refused = false;
        try {
            c->Execute(QStringLiteral("SELECT dbo.Del_Kala('12-002-00000001')"));
        } catch (const db::Error& e) {
            refused = e.SqlState() == u"42501";
        }
        QVERIFY(refused);
        auto d = w->UserSession(QStringLiteral("5011"), {QStringLiteral("211411")});
        QCOMPARE(d->Execute(QStringLiteral("SELECT dbo.Del_Kala('12-002-00000001')")).rows.first().first().toInt(), 1);
    }
};

QX_TEST_CLASS(TstGoodsManagement)
#include "tst_goods_management.moc"
