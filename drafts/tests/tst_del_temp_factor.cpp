// The clean-up window of unfinished documents as a clerk uses it, on the real server: each
// kind's caption, page and first focus; kept temporary invoices ticked and deleted after
// the one question (a converted one refused and kept, No deleting nothing, a closed year
// refused first); the proforma rights by the kind radio; an Android sale-return order
// deleted; the sales orders' source and date filters; the party box; the detail panel; the
// lines viewer; the prints; the receipt page; the transfer page; the branch pages.

#include "drafts/UDelTempFactor.h"

#include "core/UScreenOpener.h"
#include "drafts/UCDF.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "warehouse/documents/UEditGhabzAnbar.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

const char* kCleanupRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', true), ('102', 'انبار دو', true)
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag,
                            Point_Flag, K_PrFo, K_PrKH, HasTax, TaxRate, DutyRate) VALUES
        ('L1', 'پيچ', true, 'I', 0, false, false, false, false, 1000, 800, false, 0, 0),
        ('L2', 'مهره', true, 'I', 0, false, false, false, false, 500, 400, false, 0, 0),
        ('L3', 'دارو', true, 'I', 0, false, false, true, false, 500, 400, false, 0, 0);
    INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'L1', 0), ('101', 'L2', 0), ('102', 'L1', 0), ('102', 'L2', 0),
        ('101', 'L3', 0);
    INSERT INTO branch.Branch (BrCode, BrName, BrManager) VALUES (1, 'شعبه يک', 'مدير يک'), (2, 'شعبه دو', 'مدير دو');)";

const char* const kCleanupCodes =
    R"({"count_M": -5, "count_C": -5, "count_E": -10, "count_S": -10, "serial_known": -11, "serial_out": -12,
        "short_K": -3, "short_M": -4, "short_C": -6, "short_E": -7, "short_S": -8, "no_inventory": -13})";

} // namespace

class TstDelTempFactor : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<TAccess> rights_{UserAccess};
    qxtest::Kept<QString> user_{&TSession::UserCode};
    QString party;

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // A draft of the kind and type with lines L1 × 2 at 1000 (discount 300) and L2 × 3 at
    // 500; its number.
    int draft(int kind, int type, bool converted = false, const QString& exporter = QStringLiteral("APP"),
              const QString& date = QStringLiteral("1405/01/10"))
    {
        const int n = value(QStringLiteral("SELECT coalesce(max(NuDraft), 0) + 1 FROM dbo.H_Draft WHERE D_Kind = %1").arg(kind)).toInt();
        const int id = value(QStringLiteral("INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Tarikh_Draft, D_Tarikh, Draft_ShDate, "
                                            "Draftt_AccCode, Exporter, Items, Sum_Price, Sum_Takhfif, Tot_Price, NextStatusKind, "
                                            "NuLastStatus, NuDelFactor) VALUES (%1, %2, %3, localtimestamp, localtimestamp, '%4', '%5', "
                                            "'%6', 2, 3500, 300, 3200, %7, %8, %9) RETURNING Id")
                                 .arg(kind)
                                 .arg(type)
                                 .arg(n)
                                 .arg(date, party, exporter, converted ? QStringLiteral("'FO'") : QStringLiteral("NULL"),
                                      converted ? QStringLiteral("7") : QStringLiteral("NULL"),
                                      kind == 4 ? QString::number(500 + n) : QStringLiteral("NULL")))
                           .toInt();
        exec(QStringLiteral("INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, K_Qty2, R_Unit1_2, Price, Takhfif, Hazineh, Tax, "
                            "K_Duty, K_Profit) VALUES (%1, '101', 'L1', 2, 0, 0, 1000, 300, 0, 0, 0, 0), "
                            "(%1, '101', 'L2', 3, 0, 0, 500, 0, 0, 0, 0, 0)")
                 .arg(id));
        if (kind == 1)
            exec(QStringLiteral("INSERT INTO dbo.H_PreFactor (D_Id, Customer_Title, Customer_Tel) VALUES (%1, 'عنوان %2', 'تلفن %2')")
                     .arg(id)
                     .arg(n));
        return n;
    }
    int count(const QString& where) { return value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE ") + where).toInt(); }

    // A stored warehouse document of goods L1 in the warehouse through the ledger's writer:
    // a receipt (type 0, GH_Kind 8) or a dispatch note (1, 7).
    int ghabz(int type, int number, const char* a, int qty, int ghKind = -1, const char* goods = "L1",
              const char* batch = nullptr)
    {
        const int t = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        const qint64 row = value(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '%2', '%3', %4) "
                                                "RETURNING RowID")
                                     .arg(t)
                                     .arg(QLatin1String(a), QLatin1String(goods))
                                     .arg(qty))
                               .toLongLong();
        if (batch)
            exec(QStringLiteral("INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, "
                                "Manu_Shdate, Exp_Date, Exp_ShDate, Qty) VALUES (%1, %2, '%3', '%4', '%5', '2024-01-01', "
                                "'1402/10/11', '2027-01-01', '1405/10/11', %6)")
                     .arg(t)
                     .arg(row)
                     .arg(QLatin1String(a), QLatin1String(goods), QLatin1String(batch))
                     .arg(qty));
        return value(QStringLiteral("SELECT dbo._StockIssue(TempId => %1, Type_ghabz => %2::smallint, GH_Kind => %3::smallint, "
                                    "NuGhabz => %4, Pool => 'U', Move_Kind => '%5', Codes => '%6'::jsonb)")
                         .arg(t)
                         .arg(type)
                         .arg(ghKind >= 0 ? ghKind : type == 0 ? 8 : 7)
                         .arg(number)
                         .arg(type == 0 ? QStringLiteral("GH8") : QStringLiteral("GH7"), QLatin1String(kCleanupCodes)))
            .toInt();
    }
    int transfer(int havaleh, int resid, int qty)
    {
        const int t = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '101', 'L1', %2)").arg(t).arg(qty));
        return value(QStringLiteral("SELECT dbo.Sodore_TransKala(%1, %2, '101', '102', %3)").arg(havaleh).arg(resid).arg(t)).toInt();
    }

    std::unique_ptr<TFDel_TempFactor> open(quint8 kind)
    {
        auto f = std::make_unique<TFDel_TempFactor>(nullptr, TDelTempFactorOpen{kind});
        f->resize(900, 600);
        f->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static void key(TFDel_TempFactor& f, Qt::Key k)
    {
        QApplication::setActiveWindow(&f);
        QWidget* on = f.Current().grid;
        on->setFocus();
        QTest::keyClick(on, k);
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A click on the item's indicator.
    static void choose(ui::RadioGroup* g, int index)
    {
        QRadioButton* b = g->Button(index);
        QStyleOptionButton opt;
        opt.initFrom(b);
        const QRect r = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, b);
        QTest::mouseClick(b, Qt::LeftButton, {}, r.center());
        QCOMPARE(g->ItemIndex(), index);
    }
    // The print of the page's print button with the reports folder's templates, the preview
    // modal: the named variables joined by "/", the prepared pages' texts into `page`.
    static QString printed(TFDel_TempFactor& f, const QStringList& variables, QString* page = nullptr)
    {
        const bool modal = FDM1->frxReport1.PreviewSettings().modal;
        FDM1->frxReport1.PreviewSettings().modal = true;
        const QString path = AppPaths().ReportPath;
        auto restore = qScopeGuard([modal, path] {
            FDM1->frxReport1.PreviewSettings().modal = modal;
            SetAppPath(&TAppPaths::ReportPath, path);
        });
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        QStringList got;
        qxtest::DialogScript s;
        s.Do([&](QDialog& d) {
            report::Report& rep = FDM1->frxReport1;
            for (const QString& v : variables)
                got << rep.Variable(v).toString();
            if (page)
                for (const auto& pg : rep.Prepared().pages)
                    for (const auto& i : pg.items)
                        *page += i.text + u'|';
            d.done(mrCancel);
        });
        click(f.Current().print);
        return got.join(u'/');
    }
    // A double click on the field's cell of the list's current row.
    static void dclick(TFDel_TempFactor& f, const QString& field)
    {
        grid::GridView* g = f.Current().grid;
        const QModelIndex at = g->model()->index(f.MtList.RecNo() - 1, g->ModelColumn(field));
        const QPoint p = g->visualRect(at).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    }
    // Types a text as a person does (the test keyboard types Latin letters only).
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->insert(text);
        QTest::keyRelease(box, Qt::Key_End);
    }
    static QStringList messages(const qxtest::DialogScript& s)
    {
        QStringList out;
        for (const auto& d : s.ShownDialogs())
            if (d.className == QLatin1String("TMsgDlgForm"))
                out << d.text;
        return out;
    }
    static QString listed(TFDel_TempFactor& f, const char16_t* field)
    {
        QStringList out;
        for (f.MtList.First(); !f.MtList.Eof(); f.MtList.Next())
            out << f.MtList.FieldByName(field).AsString();
        return out.join(u' ');
    }
    static int ticked(TFDel_TempFactor& f)
    {
        int n = 0;
        for (f.MtList.First(); !f.MtList.Eof(); f.MtList.Next())
            n += f.MtList.FieldByName(u"Del").AsBoolean() ? 1 : 0;
        return n;
    }
    QString activities()
    {
        return text(QStringLiteral("SELECT string_agg(Ac_Kind || '/' || Ac_Desc || '/' || Ref_Nu, ',' ORDER BY Ref_Nu) FROM dbo.UsersActivity"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("deltemp"));
        w->Chart();
        exec(QString::fromUtf8(kCleanupRows));
        party = text(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE dbo._IsPostable(Acc_Code)"));
        exec(QStringLiteral("UPDATE dbo.Accounting_Code SET Acc_Name = '  مشتري كريمي' WHERE Acc_Code = '%1'").arg(party));
        SetSessionValue(&TSession::UserCode, QStringLiteral("5000"));
        for (AccessToAmaliat TAccess::*r : {&TAccess::F_Del_TmpFactor, &TAccess::F_Fo_PishFactor, &TAccess::F_Kh_PishFactor,
                                            &TAccess::F_FoOrder, &TAccess::F_Del_Trans_Anbar, &TAccess::F_ViewDelFactor,
                                            &TAccess::F_ResidAnbar, &TAccess::F_HavalehAnbar})
            UserAccess.*r = AccessToAmaliat::All();
        FDM0->ThisYearIsActive = true;
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.H_Draft; DELETE FROM dbo.UsersActivity; DELETE FROM branch.BR_DDraft; "
                            "DELETE FROM branch.Br_HDraft"));
    }

    // Each kind opens its page with its caption and first focus (kinds 7 and 8 on pages 7
    // and 6).
    void openings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("focus");
        QTest::newRow("temporary") << 1 << 0 << "حذف فاکتور هاي موقت بدون کارايي" << "E_SH_FACTO_MOV";
        QTest::newRow("receipts") << 2 << 1 << "حذف رسيد و حواله هاي قطعي نشده" << "E_SH_RES_HAV";
        QTest::newRow("proformas") << 3 << 2 << "حذف پيش فاکتورهاي ثبت نشده" << "E_SH_FACTOR_PISH";
        QTest::newRow("transfers") << 4 << 3 << "نمايش اسناد انتقال کالا از يک انبار به انبار ديگر" << "Grid";
        QTest::newRow("cancelled") << 5 << 4 << "نمايش فاکتورهاي باطل شده" << "cxGrid1";
        QTest::newRow("orders") << 6 << 5 << "نمايش سفارشات فروش" << "Grid";
        QTest::newRow("branch temporary") << 7 << 7 << "نمايش فاکتورهای موقت شعب" << "Grid";
        QTest::newRow("branch orders") << 8 << 6 << "نمايش سفارشات شعبه" << "Grid";
    }
    void openings()
    {
        QFETCH(int, kind);
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(QString, focus);
        auto f = open(quint8(kind));
        QCOMPARE(f->windowTitle(), caption);
        QCOMPARE(f->PageControl->currentIndex(), page);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(f->Current().page->isAncestorOf(QApplication::focusWidget()));
        // Esc closes the window; so does its back button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        click(f->Current().back);
        QVERIFY(!f->isVisible());
    }

    // Three kept temporary invoices, the second became an invoice: No deletes nothing; Yes
    // deletes the first and third with their texts and activities, the second is refused
    // and stays after the refresh; a closed year refuses before any call; select-all then a
    // radio change leaves nothing ticked.
    void temporaryInvoices()
    {
        const int a = draft(0, 1), b = draft(0, 1, true), c = draft(0, 1);
        draft(0, 0);   // a purchase: not on the sale radio
        auto f = open(1);
        QCOMPARE(listed(*f, u"NuDraft"), QStringLiteral("%1 %2 %3").arg(a).arg(b).arg(c));
        click(f->Current().all);
        QCOMPARE(ticked(*f), 3);
        {
            qxtest::DialogScript s;
            s.Answer(mrNo);
            key(*f, Qt::Key_F3);
            QCOMPARE(messages(s), QStringList{kMsgDelAsk});
        }
        QCOMPARE(count(QStringLiteral("D_Kind = 0")), 4);
        {
            FDM0->ThisYearIsActive = false;
            auto back = qScopeGuard([] { FDM0->ThisYearIsActive = true; });
            qxtest::DialogScript s;
            s.Answer(mrOk);
            click(f->Current().del);
            QCOMPARE(messages(s), QStringList{kMsgYearClosed});
        }
        {
            qxtest::DialogScript s;
            s.Answer(mrYes).Answer(mrOk).Answer(mrOk).Answer(mrOk);
            key(*f, Qt::Key_F3);
            QCOMPARE(messages(s), (QStringList{kMsgDelAsk,
                                               QStringLiteral("فاکتور موقت شماره %1 به درستي حذف شد ").arg(a),
                                               kMsgDelConverted,
                                               QStringLiteral("فاکتور موقت شماره %1 به درستي حذف شد ").arg(c)}));
        }
        QCOMPARE(listed(*f, u"NuDraft"), QString::number(b));
        QCOMPARE(ticked(*f), 0);
        QVERIFY(!f->Current().all->isChecked());
        QCOMPARE(activities(), QStringLiteral("3/فاکتور فروش موقت/%1,3/فاکتور فروش موقت/%2").arg(a).arg(c));
        // Select all, then the status radio: the list read again, nothing ticked.
        click(f->Current().all);
        QCOMPARE(ticked(*f), 1);
        choose(f->Current().stateRadio, 1);
        QCOMPARE(listed(*f, u"NuDraft"), QString::number(b));
        QCOMPARE(ticked(*f), 0);
        QVERIFY(!f->Current().all->isChecked());
        // The number box moves to the first number beginning with the text.
        choose(f->Current().stateRadio, 0);
        choose(f->Current().kindRadio, 1);
        QTest::keyClicks(f->Current().number, QString::number(b + 2));
        QCOMPARE(f->MtList.FieldByName(u"NuDraft").AsInteger(), b + 2);
    }

    // The proforma delete right follows the kind radio: with the sale right only, "هردو"
    // is refused even for sale rows, "پيش فاکتور فروش" deletes. The detail follows the row;
    // the lines viewer shows the sum less the discount.
    void proformas()
    {
        const int sale = draft(1, 1);
        const int buy = draft(1, 0);
        UserAccess.F_Kh_PishFactor.Exclude(FA_Del);
        auto restore = qScopeGuard([] { UserAccess.F_Kh_PishFactor = AccessToAmaliat::All(); });
        auto f = open(3);
        QCOMPARE(listed(*f, u"NuDraft"), QString::number(buy));
        QCOMPARE(f->D_Title->text(), QStringLiteral("عنوان %1").arg(buy));
        choose(f->Current().kindRadio, 2);
        QCOMPARE(f->MtList.RecordCount(), 2);
        f->MtList.Locate(u"D_Type", 1);
        QCOMPARE(f->D_Title->text(), QStringLiteral("عنوان %1").arg(sale));
        f->TickAll(true);
        {
            qxtest::DialogScript s;
            s.Answer(mrOk);
            click(f->Current().del);
            QCOMPARE(messages(s), QStringList{kOperationRefusal});
        }
        // The lines of the sale proforma: Sum_Price less the discount.
        {
            f->MtList.Locate(u"D_Type", 1);
            QString title, sums;
            qxtest::DialogScript s;
            s.Do([&](QDialog& d) {
                auto& v = static_cast<TFViewTmpFactor&>(d);
                title = v.windowTitle();
                for (v.MsLines.First(); !v.MsLines.Eof(); v.MsLines.Next())
                    sums += v.MsLines.FieldByName(u"SumPrice").AsString().section(u'.', 0, 0) + u' ';
                d.reject();
            });
            dclick(*f, QStringLiteral("NuDraft"));
            QCOMPARE(title, QStringLiteral("مشاهده جزئيات پيش فاکتور"));
            QCOMPARE(sums, QStringLiteral("1700 1500 "));
        }
        choose(f->Current().kindRadio, 1);
        f->TickAll(true);
        {
            qxtest::DialogScript s;
            s.Answer(mrYes).Answer(mrOk);
            click(f->Current().del);
            QCOMPARE(messages(s), (QStringList{kMsgDelAsk, QStringLiteral(" پيش فاکتور شماره %1 به درستي حذف شد ").arg(sale)}));
        }
        QCOMPARE(activities(), QStringLiteral("3/پیش فاکتور فروش/%1").arg(sale));
        QCOMPARE(count(QStringLiteral("D_Kind = 1")), 1);
        // The party box: a fragment in another letter form (ك for ک, ي for ی).
        choose(f->Current().kindRadio, 2);
        type(f->Current().party, QStringLiteral("کریمی"));
        QCOMPARE(f->MtList.RecordCount(), 1);
        QTest::keyClicks(f->Current().party, QStringLiteral("x"));
        QCOMPARE(f->MtList.RecordCount(), 0);
        QTest::keyClick(f->Current().party, Qt::Key_Delete);
        QCOMPARE(f->MtList.RecordCount(), 1);
    }

    // A user whose rights here allow the page but whose server rights do not allow the
    // row's kind: the server refuses, the run stops with its text, nothing is deleted and
    // the list keeps its ticks.
    void serverRefusal()
    {
        const int a = draft(0, 1), b = draft(0, 1);
        QString role;
        {
            auto c = w->UserSession(QStringLiteral("5810"), {QStringLiteral("101801")});
            role = c->ExecScalar(QStringLiteral("SELECT session_user")).toString();
        }
        auto f = open(1);
        f->TickAll(true);
        FDM1->MSConnection1.ExecSQL(QStringLiteral("SET SESSION AUTHORIZATION ") + role);
        auto back = qScopeGuard([] { FDM1->MSConnection1.ExecSQL(QStringLiteral("RESET SESSION AUTHORIZATION")); });
        {
            qxtest::DialogScript s;
            s.Answer(mrYes).Answer(mrOk);
            key(*f, Qt::Key_F3);
            QCOMPARE(messages(s), (QStringList{kMsgDelAsk, kMsgDelDbError}));
        }
        back.dismiss();
        FDM1->MSConnection1.ExecSQL(QStringLiteral("RESET SESSION AUTHORIZATION"));
        QCOMPARE(count(QStringLiteral("D_Kind = 0 AND NuDraft IN (%1, %2)").arg(a).arg(b)), 2);
        QCOMPARE(ticked(*f), 2);
    }

    // Sales orders: the source radio lists APP, WEB and APK apart; the date filter with one
    // valid date lists all, with two the inclusive range; an Android sale-return order is
    // deleted with its own type.
    void salesOrders()
    {
        const int app = draft(2, 0, false, QStringLiteral("APP"), QStringLiteral("1405/01/05"));
        const int web = draft(2, 0, false, QStringLiteral("WEB"), QStringLiteral("1405/01/10"));
        const int apk = draft(2, 2, false, QStringLiteral("APK"), QStringLiteral("1405/01/15"));
        auto f = open(6);
        QCOMPARE(listed(*f, u"NuDraft"), QStringLiteral("%1 %2 %3").arg(app).arg(web).arg(apk));
        for (int i = 1; i <= 3; ++i) {
            choose(f->Current().sourceRadio, i);
            QCOMPARE(listed(*f, u"NuDraft"), QString::number(i == 1 ? app : i == 2 ? web : apk));
        }
        choose(f->Current().sourceRadio, 0);
        QCOMPARE(f->Current().az->displayText(), QStringLiteral("14  /  /  "));
        f->Current().az->setText(QStringLiteral("1405/01/10"));
        key(*f, Qt::Key_F6);
        QCOMPARE(f->MtList.RecordCount(), 3);
        f->Current().ta->setText(QStringLiteral("1405/01/15"));
        QTest::keyClick(f->Current().ta, Qt::Key_Return);
        QCOMPARE(listed(*f, u"NuDraft"), QStringLiteral("%1 %2").arg(web).arg(apk));
        key(*f, Qt::Key_F5);
        QCOMPARE(f->MtList.RecordCount(), 3);
        QCOMPARE(f->Current().ta->displayText(), QStringLiteral("14  /  /  "));
        f->MtList.Locate(u"NuDraft", apk);
        f->Tick(f->MtList.RecNo() - 1, true);
        {
            qxtest::DialogScript s;
            s.Answer(mrYes).Answer(mrOk);
            key(*f, Qt::Key_F3);
            QCOMPARE(messages(s), (QStringList{kMsgDelAsk, QStringLiteral("سفارش فروش شماره %1 به درستي حذف شد ").arg(apk)}));
        }
        QCOMPARE(count(QStringLiteral("D_Kind = 2")), 2);
        QCOMPARE(activities(), QStringLiteral("3/سفارش فروش/%1").arg(apk));
    }

    // Prints: a purchase proforma printed with "هردو" chosen prints that proforma (its own
    // kind and type); a sales order its own; a missing template says where it looked.
    void prints()
    {
        const int buy = draft(1, 0);
        const int order = draft(2, 2, false, QStringLiteral("APK"));
        const QStringList vars = {QStringLiteral("Draft_Kind"), QStringLiteral("Draft_Type"), QStringLiteral("NuPreFactor")};
        const QString path = AppPaths().ReportPath;
        auto restore = qScopeGuard([path] { SetAppPath(&TAppPaths::ReportPath, path); });
        {
            auto f = open(3);
            choose(f->Current().kindRadio, 2);
            QCOMPARE(printed(*f, vars), QStringLiteral("1/0/%1").arg(buy));
        }
        {
            auto f = open(6);
            QCOMPARE(printed(*f, vars), QStringLiteral("2/2/%1").arg(order));
            QTemporaryDir empty;
            SetAppPath(&TAppPaths::ReportPath, empty.path() + u'/');
            qxtest::DialogScript s;
            s.Answer(mrOk);
            click(f->Current().print);
            QVERIFY2(s.LastText().startsWith(kMsgReportFileNotFound + empty.path()), qPrintable(s.LastText()));
        }
        exec(QStringLiteral("DELETE FROM dbo.H_Draft"));
        {
            auto f = open(6);
            qxtest::DialogScript s;
            s.Answer(mrOk);
            click(f->Current().print);
            QCOMPARE(messages(s), QStringList{kMsgDelNothingToPrint});
        }
    }

    // Receipts without invoice: a receipt whose goods were dispatched answers -3, Yes shows
    // the goods shortage list, it stays listed; another is deleted with its activity; a
    // dispatch note issued by an invoice is not listed. The transfer page lists a transfer
    // with both warehouses' names; deleting it takes both halves with two activities; when
    // the destination dispatched its goods, -3 leaves it and Yes shows the list.
    void warehouseDocuments()
    {
        QVERIFY(ghabz(0, 301, "101", 6) > 0);
        QVERIFY(ghabz(0, 302, "101", 1, -1, "L2") > 0);
        QVERIFY(ghabz(1, 303, "101", 5) > 0);    // takes 301's goods
        QVERIFY(ghabz(1, 304, "101", 1, 1) > 0); // a dispatch of an invoice
        {
            auto f = open(2);
            QCOMPARE(listed(*f, u"NuGhabz"), QStringLiteral("301 302"));
            f->TickAll(true);
            qxtest::DialogScript s;
            QString shownKind;
            s.Answer(mrYes).Answer(mrOk).Answer(mrYes).Do([&](QDialog& d) {
                shownKind = d.metaObject()->className();
                d.reject();
            }).Answer(mrOk);
            key(*f, Qt::Key_F3);
            QCOMPARE(shownKind, QStringLiteral("TFLessMojodi"));
            QCOMPARE(messages(s), (QStringList{QStringLiteral("آيا مطمئن هستيد که ميخواهيد رسيدهاي انتخاب شده حذف شوند؟"),
                                               QStringLiteral("با حذف اين رسيد کالا موجودي بعضي از کالاها منفي ميگردد. شما قادر به حذف رسيد نيستيد"),
                                               QStringLiteral("آيا مايل به مشاهده کسري موجودي بعد از حذف رسيد کالا هستيد؟"),
                                               QStringLiteral("مورد انتخاب شده به درستي حذف شدند")}));
            QCOMPARE(listed(*f, u"NuGhabz"), QStringLiteral("301"));
            QCOMPARE(activities(), QStringLiteral("3/رسید موقت/302"));
            // The receipt's lines, without a caption.
            QString title = QStringLiteral("?"), got;
            qxtest::DialogScript v;
            v.Do([&](QDialog& d) {
                auto& view = static_cast<TFViewTmpFactor&>(d);
                title = view.windowTitle();
                for (view.MsLines.First(); !view.MsLines.Eof(); view.MsLines.Next())
                    got += view.MsLines.FieldByName(u"K_Name1").AsString() + u':' + view.MsLines.FieldByName(u"A_Name").AsString();
                d.reject();
            });
            f->MtList.First();
            dclick(*f, QStringLiteral("Note"));
            QCOMPARE(title, QString());
            QCOMPARE(got, QStringLiteral("پيچ:انبار يک"));
            choose(f->Current().kindRadio, 1);
            QCOMPARE(listed(*f, u"NuGhabz"), QStringLiteral("303"));
        }
        exec(QStringLiteral("DELETE FROM dbo.UsersActivity"));
        QVERIFY(ghabz(0, 310, "101", 10) > 0);
        QCOMPARE(transfer(311, 312, 4), 1);
        QCOMPARE(transfer(313, 314, 2), 1);
        QVERIFY(ghabz(1, 315, "102", 2) > 0);   // 102 keeps 1 of the 6 received
        QVERIFY(ghabz(1, 316, "102", 3) > 0);
        auto f = open(4);
        QCOMPARE(listed(*f, u"Ha_Nu"), QStringLiteral("311 313"));
        QCOMPARE(listed(*f, u"Source") + u'|' + listed(*f, u"Dest"), QStringLiteral("انبار يک انبار يک|انبار دو انبار دو"));
        f->MtList.Locate(u"Ha_Nu", 311);
        {
            qxtest::DialogScript s;
            s.Answer(mrYes).Answer(mrOk).Answer(mrNo);
            key(*f, Qt::Key_F3);
            QCOMPARE(messages(s).value(1).left(40),
                     QStringLiteral("با حذف اين سند انتقال انبار ، موجودي بعضي از کالاها در انبار مقصد منفي ميگردد. ").left(40));
        }
        QCOMPARE(f->MtList.RecordCount(), 2);
        QVERIFY(ghabz(0, 317, "102", 5) > 0);   // the destination has the goods again
        f->MtList.Locate(u"Ha_Nu", 311);
        {
            qxtest::DialogScript s;
            s.Answer(mrYes).Answer(mrOk);
            click(f->Current().del);
            QCOMPARE(messages(s).last(), QStringLiteral("سند انتقال کالاي انتخاب شده به درستي حذف شد"));
        }
        QCOMPARE(listed(*f, u"Ha_Nu"), QStringLiteral("313"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz WHERE NuGhabz IN (311, 312)")).toInt(), 0);
        QCOMPARE(activities(), QStringLiteral("3/حواله انتقال کالا/311,3/رسید انتقال کالا/312"));
    }

    // The main window's actions: each kind's right with its refusal; a second action of
    // another kind brings the open window forward with its kind and page. The transfer
    // page opens a half's document by its cell (the view right, one viewer at a time, the
    // note cell nothing) and closes that viewer with itself; its print fills the transfer
    // screen's template.
    void mainActionsAndTransfers()
    {
        RegisterDraftScreens();
        RegisterGhabzEditScreens();
        QVERIFY(ghabz(0, 320, "101", 5) > 0);
        QCOMPARE(transfer(321, 322, 2), 1);
        QWidget main;
        main.resize(1200, 800);
        auto* area = new QMdiArea(&main);
        area->resize(1200, 800);
        TActionDispatcher actions(area, &main);
        for (const TMainActionRow& row : MainActionRows())
            if (QString::fromLatin1(row.form) == u"TFDel_TempFactor")
                actions.Add(MainActionDef(row));
        SetScreenOpener(&actions);
        auto unset = qScopeGuard([] { SetScreenOpener(nullptr); });
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const auto window = [&] {
            QMdiSubWindow* sw = actions.FindMdiChild(QStringLiteral("FDel_TempFactor"));
            return sw ? qobject_cast<TFDel_TempFactor*>(sw->widget()) : nullptr;
        };
        const auto viewer = [&] {
            QMdiSubWindow* sw = actions.FindMdiChild(QStringLiteral("FEditGhabzAnbar"));
            return sw ? qobject_cast<TFEditGhabzAnbar*>(sw->widget()) : nullptr;
        };
        {
            qxtest::Kept<AccessToAmaliat> kept{UserAccess.F_Del_TmpFactor};
            qxtest::Kept<bool> branch{UserAccess.Br_ViewMDraft};
            UserAccess.F_Del_TmpFactor = AccessToAmaliat();
            UserAccess.Br_ViewMDraft = false;
            qxtest::DialogScript script;
            script.Answer(mrOk).Answer(mrOk);
            actions.Execute(QStringLiteral("Delete_TmpFactor"));
            actions.Execute(QStringLiteral("ViewBrDraft"));
            QCOMPARE(messages(script), (QStringList{kScreenRefusal, kOperationRefusal}));
            QVERIFY(!window());
        }
        actions.Execute(QStringLiteral("Delete_TmpFactor"));
        TFDel_TempFactor* f = window();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), DelKindRow(1).caption);
        {
            qxtest::DialogScript script;
            actions.Execute(QStringLiteral("Delete_F_Draft"));
            QVERIFY(script.ShownDialogs().isEmpty());
        }
        QCOMPARE(window(), f);
        QCOMPARE(f->Kind(), 1);
        QCOMPARE(f->PageControl->currentIndex(), 0);
        f->close();
        QTRY_VERIFY(!window());

        actions.Execute(QStringLiteral("Del_TransAnbar"));
        f = window();
        QVERIFY(f);
        QVERIFY(f->MtList.Locate(u"Ha_Nu", 321));
        dclick(*f, QStringLiteral("T_Note"));
        QVERIFY(!viewer());
        {
            qxtest::Kept<AccessToAmaliat> kept{UserAccess.F_ResidAnbar};
            UserAccess.F_ResidAnbar = AccessToAmaliat();
            qxtest::DialogScript script;
            script.Answer(mrOk);
            dclick(*f, QStringLiteral("Re_Nu"));
            QCOMPARE(messages(script), QStringList{kScreenRefusal});
            QVERIFY(!viewer());
        }
        dclick(*f, QStringLiteral("Re_Nu"));
        QTRY_VERIFY(viewer());
        QVERIFY(viewer()->IsReceipt());
        QCOMPARE(viewer()->FID, 322);
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            dclick(*f, QStringLiteral("Ha_Nu"));
            QCOMPARE(messages(script), QStringList{kMsgGhabzViewerOpen});
        }
        QVERIFY(viewer()->IsReceipt());
        // The print: the transfer screen's fill of "Rep_Trans_Kala".
        QString page;
        QCOMPARE(printed(*f, {QStringLiteral("SH_Havaleh"), QStringLiteral("SH_Resid")}, &page), QStringLiteral("321/322"));
        QVERIFY2(page.contains(QStringLiteral("پيچ")) && page.contains(QStringLiteral("انبار يک")) && page.contains(QStringLiteral("انبار دو")),
                 qPrintable(page));
        f->close();
        QTRY_VERIFY(!window());
        QTRY_VERIFY(!viewer());
    }

    // A receipt whose batch would go short answers -8 and opens the batch list; a dispatch
    // note of an invoice answers -2 by number; -5 closes the window once the remaining
    // ticked rows are done; an unlisted answer shows the failure text.
    void receiptRefusals()
    {
        QVERIFY(ghabz(0, 405, "101", 2, -1, "L3", "X") > 0);
        QVERIFY(ghabz(0, 407, "101", 3, -1, "L3", "Y") > 0);
        QVERIFY(ghabz(1, 406, "101", 2, -1, "L3", "X") > 0);
        QVERIFY(ghabz(1, 408, "101", 1, 1, "L3", "Y") > 0);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_HavalehAnbar(408)")).toInt(), -2);
        {
            auto f = open(2);
            QVERIFY(f->MtList.Locate(u"NuGhabz", 405));
            f->Tick(f->MtList.RecNo() - 1, true);
            int kind = -1;
            qxtest::DialogScript s;
            s.Answer(mrYes).Answer(mrOk).Answer(mrYes).Do([&](QDialog& d) {
                kind = int(static_cast<TFLessMojodi&>(d).Less_Type);
                d.reject();
            });
            key(*f, Qt::Key_F3);
            QCOMPARE(kind, int(TLessMojodiKind::LE_OnDel));
            QCOMPARE(messages(s).value(1),
                     QStringLiteral("با حذف اين رسيد کالا موجودي بعضي از تاريخ انقضا ها منفي ميگردد. شما قادر به حذف رسيد نيستيد"));
        }
        // A stand-in of the deletion: -5 for 401, 7 for 402, 1 (deleting nothing) else.
        exec(QStringLiteral("ALTER FUNCTION dbo.Del_ResidAnbar(integer, boolean) RENAME TO Del_ResidAnbar_Kept; "
                            "CREATE FUNCTION dbo.Del_ResidAnbar(NuResid integer, CHK_Ctrl boolean DEFAULT true) RETURNS integer "
                            "LANGUAGE sql AS $$ SELECT CASE NuResid WHEN 401 THEN -5 WHEN 402 THEN 7 ELSE 1 END $$"));
        auto restore = qScopeGuard([this] {
            exec(QStringLiteral("DROP FUNCTION dbo.Del_ResidAnbar(integer, boolean); "
                                "ALTER FUNCTION dbo.Del_ResidAnbar_Kept(integer, boolean) RENAME TO Del_ResidAnbar"));
        });
        for (int n : {401, 402, 403})
            QVERIFY(ghabz(0, n, "102", 1, -1, "L2") > 0);
        auto f = open(2);
        QPointer<TFDel_TempFactor> shown(f.get());
        for (int n : {401, 402, 403}) {
            QVERIFY(f->MtList.Locate(u"NuGhabz", n));
            f->Tick(f->MtList.RecNo() - 1, true);
        }
        {
            qxtest::DialogScript s;
            s.Answer(mrYes).Answer(mrOk).Answer(mrOk).Answer(mrOk);
            key(*f, Qt::Key_F3);
            QCOMPARE(messages(s), (QStringList{QStringLiteral("آيا مطمئن هستيد که ميخواهيد رسيدهاي انتخاب شده حذف شوند؟"),
                                               QStringLiteral("بروز خطا در هنگام حذف قبض انبار"),
                                               QStringLiteral("بروز خطا در هنگام حذف قبض انبار"),
                                               QStringLiteral("مورد انتخاب شده به درستي حذف شدند")}));
        }
        QVERIFY(!f->isVisible());
        QCOMPARE(activities().section(u',', -1), QStringLiteral("3/رسید موقت/403"));
        f.release()->deleteLater();
        QTRY_VERIFY(!shown);
    }

    // The cancelled invoices: D_Kind 4 with the reference, no deletion (F3 does nothing).
    void cancelledInvoices()
    {
        const int n = draft(4, 0);
        auto f = open(5);
        QCOMPARE(listed(*f, u"NuDelFactor"), QString::number(500 + n));
        QVERIFY(!f->Current().del);
        f->TickAll(true);
        qxtest::DialogScript s;
        key(*f, Qt::Key_F3);
        QVERIFY(s.ShownDialogs().isEmpty());
        QCOMPARE(count(QStringLiteral("D_Kind = 4")), 1);
    }

    // Branch drafts: a temporary invoice and an order of one number each show their own
    // lines; a converted draft answers -2; one invalid date lists all dates; the order page
    // has no tick, no amount and no deletion.
    void branchDrafts()
    {
        const int tmp = value(QStringLiteral("INSERT INTO branch.Br_HDraft (Br_DKind, Br_DType, Br_NuD, Br_DDate, Br_DSPrice, BrCode) "
                                             "VALUES (0, 0, 5, '2026-03-25', 1000, 1) RETURNING Br_IdD")).toInt();
        const int ord = value(QStringLiteral("INSERT INTO branch.Br_HDraft (Br_DKind, Br_DType, Br_NuD, Br_DDate, Br_DSPrice, BrCode) "
                                             "VALUES (1, 0, 5, '2026-03-28', 2000, 2) RETURNING Br_IdD")).toInt();
        exec(QStringLiteral("INSERT INTO branch.Br_HDraft (Br_DKind, Br_DType, Br_NuD, Br_DDate, IsConverted, BrCode) "
                            "VALUES (0, 1, 6, '2026-04-05', true, 1)"));
        exec(QStringLiteral("INSERT INTO branch.BR_DDraft (Br_HDId, KCode, K_Qty, BrCode) VALUES (%1, 'L1', 4, 1), (%2, 'L2', 9, 2)")
                 .arg(tmp)
                 .arg(ord));
        auto lines = [](TFDel_TempFactor& f) {
            QString got;
            qxtest::DialogScript s;
            s.Do([&](QDialog& d) {
                auto& v = static_cast<TFViewTmpFactor&>(d);
                for (v.MsLines.First(); !v.MsLines.Eof(); v.MsLines.Next())
                    got += v.MsLines.FieldByName(u"K_Name1").AsString() + u':' + v.MsLines.FieldByName(u"K_Qty").AsString().section(u'.', 0, 0);
                d.reject();
            });
            f.ShowLines();
            return got;
        };
        {
            auto f = open(7);
            QCOMPARE(listed(*f, u"Br_NuD"), QStringLiteral("5 6"));
            f->MtList.First();
            QCOMPARE(lines(*f), QStringLiteral("پيچ:4"));
            // The print: the row's type, kind and number on "BrCntDraft".
            QString page;
            QCOMPARE(printed(*f, {QStringLiteral("D_Type"), QStringLiteral("D_Kind"), QStringLiteral("NuPreFactor")}, &page),
                     QStringLiteral("0/0/5"));
            QVERIFY2(page.contains(QStringLiteral("پيچ")) && page.contains(QStringLiteral("مدير يک")), qPrintable(page));
            // One valid date: every date; both: the range.
            f->Current().az->setText(QStringLiteral("1405/01/10"));
            click(f->Current().filter);
            QCOMPARE(f->MtList.RecordCount(), 2);
            f->Current().ta->setText(QStringLiteral("1405/01/20"));
            click(f->Current().filter);
            QCOMPARE(listed(*f, u"Br_NuD"), QStringLiteral("6"));
            click(f->Current().clear);
            f->TickAll(true);
            {
                qxtest::DialogScript s;
                key(*f, Qt::Key_F3);   // nothing on this page
                QVERIFY(s.ShownDialogs().isEmpty());
            }
            {
                qxtest::DialogScript s;
                s.Answer(mrOk).Answer(mrOk);
                click(f->Current().del);
                QCOMPARE(messages(s), (QStringList{QStringLiteral("سفارش فروش شماره 5 به درستي حذف شد "), kMsgDelConverted}));
            }
            QCOMPARE(listed(*f, u"Br_NuD"), QStringLiteral("6"));
            QCOMPARE(activities(), QStringLiteral("3/سفارش شعب/5"));
        }
        {
            auto f = open(8);
            QCOMPARE(listed(*f, u"Br_NuD"), QStringLiteral("5"));
            QCOMPARE(lines(*f), QStringLiteral("مهره:9"));
            QVERIFY(!f->Current().del);
            QVERIFY(!f->Current().grid->IsColumnShown(QStringLiteral("Del")));
            QVERIFY(!f->Current().grid->IsColumnShown(QStringLiteral("Br_DSPrice")));
            QVERIFY(f->Current().grid->IsColumnShown(QStringLiteral("Taraf")));
            // The branch-name box filters on the client.
            type(f->Current().party, QStringLiteral("يک"));
            QCOMPARE(f->MtList.RecordCount(), 0);
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM branch.BR_DDraft WHERE Br_HDId = %1").arg(tmp)).toInt(), 0);
    }
};

QX_TEST_CLASS(TstDelTempFactor)
#include "tst_del_temp_factor.moc"
