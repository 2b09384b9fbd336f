// The stock and value window on a small ledger, driven by its keys and buttons: the
// opening by the main window's four actions (one window at a time, its page kept), the
// stock at a date with the count in boxes, the goods panel narrowed to the chosen
// warehouse on the stock page and not on the value page, the checks of the date and the
// supplier, the value by each method, the goods-name search's first and next steps, the
// comparison and the cost list, the prints (the template's parameters only for the filters
// set, the method changed without F5 printed), the chart and the export's right.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UGoodsChooser.h"
#include "reports/inventory/URepArzeshKala.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

class TstRepArzeshKala : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::KeptSession> kept;
    qxtest::Kept<QString> reports_{&TAppPaths::ReportPath};

    // "column|column|…" of each row of a dataset, numbers without trailing zeros, sorted.
    static QStringList rows(db::DataSet& q, const QStringList& fields)
    {
        QStringList out;
        for (int i = 0; i < q.ViewRowCount(); ++i) {
            QStringList r;
            for (const QString& f : fields) {
                const QVariant v = q.ViewValue(i, q.FieldByName(f).Index());
                bool number = false;
                const double x = v.toString().toDouble(&number);
                r << (v.isNull() ? QString() : number ? QString::number(x, 'g', 12) : v.toString().trimmed());
            }
            out << r.join(u'|');
        }
        out.sort();
        return out;
    }
    static void type(QWidget* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static void typeDate(ui::SolarDateEdit* box, const char* digits)
    {
        box->setFocus();
        box->selectAll();
        for (const char* c = digits; *c; ++c)
            QTest::keyClick(box, *c);
    }
    // Chooses the goods item in the open panel by its name.
    static void choose(TFRepArzeshKala& f, const QString& name)
    {
        QVERIFY(f.PKala->isVisible());
        // A message answered by the script leaves no window active.
        f.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        type(f.PKala->E_Name, name);
        QTest::keyClick(f.PKala->E_Name, Qt::Key_Return);
        QVERIFY(f.PKala->G_Kala->hasFocus());
        QTest::keyClick(f.PKala->G_Kala, Qt::Key_Return);
        QVERIFY(!f.PKala->isVisible());
    }
    static QStringList printed(report::Report& r)
    {
        QStringList out;
        for (const report::PreparedPage& p : r.Prepared().pages)
            for (const report::PreparedItem& i : p.items)
                out << i.text;
        return out;
    }
    static QString param(report::Report& r, const char* name)
    {
        db::Param* p = r.Params(QStringLiteral("Kala")).Find(QString::fromLatin1(name));
        return !p ? QStringLiteral("?") : p->Value().isNull() ? QStringLiteral("-") : p->Value().toString();
    }
    void run(TActionDispatcher& d, const char* name)
    {
        for (const TMainActionRow& row : MainActionRows())
            if (QLatin1String(row.name) == QLatin1String(name))
                d.Run(MainActionDef(row));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("reparzesh"));
        RegisterValueReportScreens();
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه');
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'ابزار', NULL, 1), ('11', 'پیچ و مهره', '10', 2);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_NuInBox, K_GI) VALUES ('K1', 'پیچ سر تخت', 5, '11'), ('K2', 'مهره ریز', 0, '11'),
                ('K3', 'واشر', 0, NULL);
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'K1'), ('102', 'K1'), ('101', 'K2'), ('102', 'K3');
            INSERT INTO dbo.BoExhibitors (ExhRID, ExhCode, ExhName) VALUES (41, 1, 'تامین یک');
            DO $d$
            DECLARE
                r record;
                h integer;
            BEGIN
                FOR r IN SELECT * FROM (VALUES ('K1', '101', 1, 10::numeric, '2024-04-01'::timestamp, 'KH', 100::numeric),
                                               ('K1', '101', 1, 2, '2024-04-02', 'KH', 160), ('K1', '102', 1, 10, '2024-05-01', 'KH', 200),
                                               ('K1', '101', -1, 4, '2024-06-01', 'FO', NULL), ('K2', '101', 1, 3, '2024-04-10', 'KH', 50),
                                               ('K3', '102', 1, 7, '2024-04-12', 'KH', 30)) v (k, a, dir, q, d, kind, c) LOOP
                    INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
                    VALUES ((SELECT coalesce(max(NuGhabz), 0) + 1 FROM dbo.H_Ghabz), CASE WHEN r.dir = 1 THEN 0 ELSE 1 END, 8, r.d,
                            dbo.pdate(r.d))
                    RETURNING Id_Ghabz INTO h;
                    INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Move_Kind,
                                                Unit_Price, Unit_Cost, Ctrl)
                    VALUES (h, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), r.k, r.a, r.dir, r.q, r.d, 'V', r.d, r.kind,
                            r.c, r.c, false);
                END LOOP;
            END $d$;
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95795', 'انبار');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5795', 'انباردار', '95795', 'ALL', 'ALL');)"));
        w->SignedIn(QStringLiteral("5795"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(Session().VisAnbar);
        FDM1->TAnbarID.Open();
        kept = std::make_unique<qxtest::KeptSession>();
        SetCompanyOption(&TCompanyOptions::P_WithR2, true);
        UserAccess.FR_Moj_Date = UserAccess.FR_ARZESH_Date = UserAccess.FR_Compare_Arzesh_Kala = UserAccess.Rep_Bahakala = true;
    }
    void cleanupTestCase()
    {
        FDM1->TAnbarID.Close();
        kept.reset();
        w->SignedOut();
        w.reset();
    }

    // The stock page by the main window's action: the stock at a date with the count in
    // boxes (12 with 5 in a box: 2.4); a second of the four reports brings this one forward
    // with the message and leaves its page; the goods panel lists the chosen warehouse's
    // goods and computes at once; the date's and the supplier's checks.
    void stockPage()
    {
        qxtest::DialogScript script;
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        TActionDispatcher d(&area, &area);
        run(d, "RepMojodiOnDate");
        auto* f = area.findChild<TFRepArzeshKala*>();
        QVERIFY(f);
        QCOMPARE(f->PAGE_KOL->currentIndex(), 0);
        QCOMPARE(f->windowTitle(), QStringLiteral("گزارش موجودي کالا در يک تاريخ خاص"));
        QCOMPARE(f->DATE_DATE->Date(), f->L_DATE_NOW_DATE->text());
        script.Answer(mrOk);
        run(d, "Rep_KalaCostList");
        QCOMPARE(script.Texts(), QStringList{OneAtATimeText(TMsg::R5)});
        QCOMPARE(area.findChildren<TFRepArzeshKala*>().size(), 1);
        QCOMPARE(f->PAGE_KOL->currentIndex(), 0);

        typeDate(f->DATE_DATE, "14030125");
        QVERIFY(f->TEST_MOD);
        QTest::keyClick(f, Qt::Key_F5);
        QVERIFY(!f->TEST_MOD);
        const QStringList fields{QStringLiteral("A_Code"), QStringLiteral("K_Code"), QStringLiteral("Mojodi_Qty"), QStringLiteral("NuBox")};
        QCOMPARE(rows(f->MsRep, fields), (QStringList{"101|K1|12|2.4", "101|K2|3|", "102|K1|0|0", "102|K3|7|"}));

        // The warehouse chosen: the panel lists its goods only, and a choice computes.
        QVERIFY(f->LOOKUP_DATE->SetKeyValue(QStringLiteral("102")));
        QTest::keyClick(f, Qt::Key_F2);
        QCOMPARE(f->PKala->Title->text(), QStringLiteral("انتخاب کالا از فروشگاه"));
        QCOMPARE(rows(f->PKala->MsKalaId, {QStringLiteral("K_Code")}), (QStringList{"K1", "K3"}));
        QVERIFY(!f->PAGE_KOL->isEnabled());
        choose(*f, QStringLiteral("واشر"));
        QCOMPARE(f->L_CODE_KALA_DATE->text(), QStringLiteral("K3"));
        QCOMPARE(rows(f->MsRep, fields), QStringList{"102|K3|7|"});
        QVERIFY(f->PAGE_KOL->isEnabled());

        // The checks.
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        typeDate(f->DATE_DATE, "14031301");
        QTest::mouseClick(f->B_PISH_DATE, Qt::LeftButton);
        typeDate(f->DATE_DATE, "14030201");
        QTest::mouseClick(f->RzRadioGroup1->Button(1), Qt::LeftButton);
        QVERIFY(f->CxBoExh->isEnabled());
        QTest::mouseClick(f->B_PISH_DATE, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{kMsgArzeshBadDate, kMsgArzeshNoSupplier}));
        QVERIFY(f->CxBoExh->SetKeyValue(41));
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(rows(f->MsRep, fields), QStringList());   // no goods of that supplier

        // The print: only the filters set, the price status; the chart.
        QTest::mouseClick(f->RzRadioGroup1->Button(0), Qt::LeftButton);
        QTest::keyClick(f, Qt::Key_F5);
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts, params;
        script.Clear();
        script.Do([&](QDialog& dlg) {
            texts = printed(r);
            params = {param(r, "A_Code"), param(r, "K_Code"), param(r, "Requested_Date"), param(r, "K_Group"), param(r, "K_Sazandeh")};
            dlg.done(mrCancel);
        });
        QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepKala_Mojody"));
        QCOMPARE(params, (QStringList{"102", "K3", "2024-04-20", "-", "-"}));
        QVERIFY2(texts.contains(QStringLiteral("1403/02/01")) && texts.contains(QStringLiteral("واشر")), qPrintable(texts.join(u'|')));
        QCOMPARE(r.Variable(QStringLiteral("PriceStatus")).toString(), QStringLiteral("'EQ'"));
        script.Clear();
        script.Do([&](QDialog& dlg) {
            texts = printed(r);
            dlg.done(mrCancel);
        });
        f->ExportToChartClick();
        QVERIFY(r.FileName().endsWith(QStringLiteral("CH_KalaMojodi.fr3")));
        QVERIFY2(texts.contains(QStringLiteral("واشر")), qPrintable(texts.join(u'|')));
        QCOMPARE(script.Unexpected(), QStringList());
    }

    // The value page: each method's value, the panel listing every goods item whatever
    // warehouse is chosen, the method changed without F5 printed, the search's first and
    // next steps.
    void valuePage()
    {
        qxtest::DialogScript script;
        TFRepArzeshKala f;
        f.PAGE_KOL->setCurrentIndex(1);
        f.PAGE_KOLChange();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("گزارش ارزش ريالي کالا در يک تاريخ خاص"));
        typeDate(f.DATE_ARZESH, "14030331");   // 2024-06-20
        const QStringList fields{QStringLiteral("K_Code"), QStringLiteral("Mojodi"), QStringLiteral("Arzesh")};
        // 12 in 101 (10 at 100, 2 at 160, 4 sold after 10 at 200 came into 102): the
        // average 3,320 / 22, FIFO 6 at 100, 2 at 160 and 10 at 200, LIFO 10 at 100, 2 at
        // 160 and 6 at 200, the last purchase 200.
        const std::pair<int, const char*> methods[] = {{0, "K1|18|2716.3636"}, {1, "K1|18|2920"}, {2, "K1|18|2520"}, {3, "K1|18|3600"}};
        for (const auto& [button, k1] : methods) {
            QTest::mouseClick(f.RadioGroup1->Button(button), Qt::LeftButton);
            QTest::mouseClick(f.B_PISH_ARZESH, Qt::LeftButton);
            QVERIFY2(rows(f.MsRepArzesh, fields).contains(QString::fromUtf8(k1)), qPrintable(rows(f.MsRepArzesh, fields).join(u' ')));
        }
        QCOMPARE(f.MsRepArzesh.RecordCount(), 3);

        QVERIFY(f.Co_Anbar->SetKeyValue(QStringLiteral("102")));
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(f.PKala->Title->text(), QStringLiteral("انتخاب کالا"));
        QCOMPARE(f.PKala->MsKalaId.RecordCount(), 3);
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.PKala->isVisible());
        QVERIFY(f.isVisible());

        // LIFO chosen after the last computation: the print computes first.
        f.Co_Anbar->setCurrentIndex(-1);
        QTest::mouseClick(f.B_PISH_ARZESH, Qt::LeftButton);
        QTest::mouseClick(f.RadioGroup1->Button(2), Qt::LeftButton);
        QVERIFY(f.TEST_MOD);
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts, params;
        script.Do([&](QDialog& dlg) {
            texts = printed(r);
            params = {param(r, "A_Code"), param(r, "InDate"), param(r, "Arzesh_Kind")};
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepKala_Arzesh"));
        QCOMPARE(params, (QStringList{"-", "2024-06-20", "L"}));
        QVERIFY2(texts.contains(QStringLiteral("L")), qPrintable(texts.join(u'|')));
        QVERIFY(rows(f.MsRepArzesh, fields).contains(QStringLiteral("K1|18|2520")));

        // The search: from the last row nothing later matches; the next step starts at the
        // first row and finds it; the one after looks forward again.
        f.MsRepArzesh.SetRecNo(f.MsRepArzesh.RecordCount());
        const QString last = f.MsRepArzesh.FieldByName(u"K_Code").AsString();
        const QString name = f.MsRepArzesh.FieldByName(u"K_Name1").AsString();
        script.Clear();
        f.MsRepArzesh.SetRecNo(f.MsRepArzesh.RecordCount());
        script.Input(name.left(3)).Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F, Qt::ShiftModifier);
        QCOMPARE(script.Texts().last(), kMsgArzeshNotFoundAgain);
        QTest::keyClick(&f, Qt::Key_F6);
        QCOMPARE(f.MsRepArzesh.FieldByName(u"K_Code").AsString(), last);
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F6);
        QCOMPARE(script.Texts().last(), kMsgArzeshNotFoundAgain);
        QCOMPARE(f.MsRepArzesh.FieldByName(u"K_Code").AsString(), last);
        script.Answer(mrOk);
        f.FindKCode = QStringLiteral("نیست");
        f.NewSearch = true;
        QTest::keyClick(&f, Qt::Key_F6);
        QCOMPARE(script.Texts().last(), kMsgArzeshNotFound);
        QCOMPARE(script.Unexpected(), QStringList());
    }

    // The comparison and the cost list: their rows, the name filter, their prints; the
    // export refused without the group's switch, named after the caption with it.
    void comparisonAndCostList()
    {
        qxtest::DialogScript script;
        TFRepArzeshKala f;
        f.PAGE_KOL->setCurrentIndex(2);
        f.PAGE_KOLChange();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("مقايسه ارزش کالاهاي موجود در تمام انبارها"));
        QTest::mouseClick(f.dxButton1, Qt::LeftButton);
        QCOMPARE(rows(f.MsRepMoghaese, {QStringLiteral("K_Code"), QStringLiteral("Mojodi"), QStringLiteral("Ave"),
                                        QStringLiteral("Fifo"), QStringLiteral("Lifo")}),
                 (QStringList{"K1|18|2716.3636|2920|2520", "K2|3|150|150|150", "K3|7|210|210|210"}));
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        script.Do([&](QDialog& dlg) {
            texts = printed(r);
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepKala_Moghaese"));
        QVERIFY2(texts.contains(QStringLiteral("مهره ریز")), qPrintable(texts.join(u'|')));

        f.PAGE_KOL->setCurrentIndex(3);
        f.PAGE_KOLChange();
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(f.MSCostList.RecordCount(), 3);
        type(f.E_CostName, QStringLiteral("مهره"));
        QCOMPARE(rows(f.MSCostList, {QStringLiteral("K_Code"), QStringLiteral("FixInventory"), QStringLiteral("arzesh")}),
                 QStringList{"K2|3|150"});

        const quint8 flags = GroupWorkFlags;
        GroupWorkFlags &= quint8(~GW_CanExporteport);
        script.Clear();
        script.Answer(mrOk);
        f.findChild<QToolButton*>(QStringLiteral("AdvGlowButton1"))->menu()->actions().first()->trigger();
        QCOMPARE(script.Texts().size(), 1);
        GroupWorkFlags = flags;
        QCOMPARE(f.cxGrid5->ExportName(), f.windowTitle());
    }
};

QX_TEST_CLASS(TstRepArzeshKala)
#include "tst_rep_arzesh_kala.moc"
