// The invoice entry form as a clerk uses it: opened for each kind from the main window's
// actions, the party chosen with its balance and mark, the only warehouse chosen for him,
// goods added by code, barcode, a letter through the goods search and "code#qty" at the
// default price, F4 on a line of another warehouse, F3 after the question, F7 in the lines,
// the re-pricing question of a sale, the totals read back from the temporary header, and
// closing with each answer and during the automatic lock; a line the dialog turned into a
// sub-unit's; the driver, the award lines' tab, the walk-in buyer and the stored
// descriptions; the issue, and the issue and print with its options dialog.

#include "invoices/UFactor.h"
#include "invoices/UNCAction.h"

#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/USolarDate.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UTarafHesab.h"
#include "core/UTextUtils.h"
#include "invoices/UFactorPrintOption.h"
#include "invoices/UInvoiceAwards.h"
#include "invoices/UInvoiceDraft.h"
#include "invoices/UInvoiceLines.h"
#include "admin/UTelPhone_NE.h"
#include "parties/UParties.h"
#include "invoices/UInvoiceProfit.h"
#include "core/UDueDateAveraging.h"
#include "core/UScreenOpener.h"
#include "core/UStatusPopup.h"
#include "parties/URepGuys.h"
#include "invoices/USearchBasket.h"
#include "invoices/USelectFactor.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/Render.h"
#include "platform/widgets/Boxes.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "invoices/tests/FactorDesk.h"
#include "invoices/tests/ScaleLayout.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestMain.h"
#include "documents/UGoodsLineEntry.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTest>

namespace {

// One warehouse; goods 12345 (barcode 6260001, 12 to a box, list prices 1,000 sale, 800
// purchase, 1,200 retail) and G2; the party P1 owes 3,000, P2 is owed 3,000.
const char* kRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, Barcode, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag,
                            Point_Flag, K_PrFo, K_PrKH, K_PrRe) VALUES
        ('12345', 'پيچ', '6260001', false, 'I', 12, false, false, false, false, 1000, 800, 1200),
        ('G2', 'مهره', NULL, false, 'I', 0, false, false, false, false, 500, 400, 600);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', '12345'), ('101', 'G2');
    ALTER FUNCTION dbo.usp_Guy_ReView(text) RENAME TO usp_Guy_ReView_real;
    CREATE FUNCTION dbo.usp_Guy_ReView(Guy_Code text, OUT return_value integer, OUT _SumBedeh dbo.money4,
                                       OUT _SumBestan dbo.money4)
    LANGUAGE sql AS $$
        SELECT CASE Guy_Code WHEN 'P1' THEN 0 WHEN 'P2' THEN 0 ELSE -1 END,
               (CASE Guy_Code WHEN 'P1' THEN 5000 WHEN 'P2' THEN 1000 ELSE 0 END)::dbo.money4,
               (CASE Guy_Code WHEN 'P1' THEN 2000 WHEN 'P2' THEN 4000 ELSE 0 END)::dbo.money4 $$;)";

} // namespace

class TstFactor : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<TAccess> rights_{UserAccess};
    qxtest::Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    qxtest::Kept<quint8> repeat_{&TCompanyOptions::SysActionOnRepeatKala};
    qxtest::Kept<QString> defA_{&TCompanyOptions::Def_A_Code}, kindFo_{&TCompanyOptions::Fo_DefKindKalaPrice}, valueFo_{&TCompanyOptions::Fo_DefValueKalaPrice},
        kindKh_{&TCompanyOptions::Kh_DefKindKalaPrice};
    qxtest::Kept<quint8> search_{&TCompanyOptions::KindOfSearchKala};
    QString account;
    QString party = QStringLiteral("P1");
    int picked = 0;
    TSelectTarafHesabOpen lastOpen;
    TSelectKalaOpen lastLine;
    Quantity nextQty = Quantity(1);
    QString nextWarehouse;   // the warehouse the dialog puts the line in; empty: as given
    QString nextGoods;       // the goods the dialog turns the line into (a sub-unit); empty: as given
    std::unique_ptr<QWidget> main;
    QMdiArea* area = nullptr;
    std::unique_ptr<TActionDispatcher> actions;
    std::unique_ptr<qxtest::DialogScript> guard;

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // The form of the action, opened from the main window's action.
    TFFactor* open(const char* action)
    {
        TFFactor* f = factortest::OpenFactor(*actions, area, main.get(), action);
        if (!f)
            return nullptr;
        f->LineDialog = [this](const TSelectKalaOpen& o) -> std::optional<TSelectKalaLine> {
            lastLine = o;
            TSelectKalaLine l;
            l.A_Code = nextWarehouse.isEmpty() ? o.A_Code : nextWarehouse;
            l.K_Code = nextGoods.isEmpty() ? o.K_Code : nextGoods;
            l.K_Name = l.K_Code;
            l.MainQty = l.Qty = nextQty;
            l.UnitPrice = o.UnitPrice;
            return l;
        };
        return f;
    }
    TFFactor* form()
    {
        QMdiSubWindow* sw = actions->FindMdiChild(QStringLiteral("FFactor"));
        return sw ? qobject_cast<TFFactor*>(sw->widget()) : nullptr;
    }
    // A key as the clerk presses it, in the active main window.
    void key(QWidget* to, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QApplication::setActiveWindow(main.get());
        QTest::keyClick(to, k, mods);
    }
    void type(TFFactor* f, const QString& text)
    {
        f->cxTextEdit1->setFocus();
        f->cxTextEdit1->setText(text);
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
    }
    QString lines(int tmp)
    {
        return value(QStringLiteral("SELECT coalesce(string_agg(A_Code || ':' || K_Code || '=' || trim_scale(K_Qty1) || '/' || "
                                    "trim_scale(K_Qty2) || '@' || trim_scale(Price) || '/' || trim_scale(K_Width + K_Height + K_Num), "
                                    "',' ORDER BY RowID), '') FROM dbo.TmpDFactor WHERE Id = %1")
                         .arg(tmp))
            .toString();
    }
    // The totals shown are the header's.
    void checkTotals(TFFactor* f)
    {
        const QString shown = f->cxSumPrice->text() + u'|' + f->cxTotTakhfif->text() + u'|' + f->cxTotPrice->text();
        const QString stored =
            value(QStringLiteral("SELECT Sum_Price::numeric::text || '|' || Tot_Takhfif::numeric::text || '|' || Tot_Price::numeric::text "
                                 "FROM dbo.TmpHFactor WHERE Id = %1")
                      .arg(f->TmpFaktorID))
                .toString();
        const QStringList parts = stored.split(u'|');
        QStringList expected;
        for (const QString& p : parts)
            expected << CurrToGroupedStr(Currency::FromString(p));
        QCOMPARE(shown, expected.join(u'|'));
    }
    // A bottom tab chosen by a click on it.
    void Pages(TFFactor* f, QWidget* page)
    {
        QTabBar* bar = f->Pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(f->Pages->indexOf(page)).center());
    }
    void closeAll()
    {
        LockState().AutoLock = true;   // no question
        area->closeAllSubWindows();
        LockState().AutoLock = false;
        QTest::qWait(0);
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("factor"));
        w->Chart();
        exec(QString::fromUtf8(kRows));
        account = value(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE length(Acc_Code) >= 6")).toString();
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            ++picked;
            lastOpen = o;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Code = party;
            v.TH_Name = party == QStringLiteral("P1") ? QStringLiteral("شرکت نمونه") : QStringLiteral("فروشگاه دوم");
            v.TH_Tell = QStringLiteral("021-555");
            v.TH_Dem_AccCode = account;
            return v;
        };
        SetCompanyOption(&TCompanyOptions::Def_A_Code, {});
        UserAccess.User_CanSeeNote_InFo = UserAccess.User_CanSeeAnbarAgent_InFo = true;
        UserAccess.User_CanSeeNote_InKH = UserAccess.User_CanSeeAnbarAgent_InKH = true;
        UserAccess.User_CanSeeNote_InBFO = UserAccess.User_CanSeeAnbarAgent_InBFO = true;
        UserAccess.User_CanSeeNote_InBKH = UserAccess.User_CanSeeAnbarAgent_InBKH = true;
        QVERIFY(factortest::BuildDesk(main, area, actions));
    }
    void cleanupTestCase()
    {
        closeAll();
        actions.reset();
        main.reset();
        exec(QStringLiteral("DROP FUNCTION dbo.usp_Guy_ReView(text); "
                            "ALTER FUNCTION dbo.usp_Guy_ReView_real(text) RENAME TO usp_Guy_ReView"));
        w.reset();
    }
    void init()
    {
        SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, 0);
        SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 1);
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, QStringLiteral("LI"));
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, QStringLiteral("FO"));
        SetCompanyOption(&TCompanyOptions::Kh_DefKindKalaPrice, QStringLiteral("LI"));
        party = QStringLiteral("P1");
        nextQty = Quantity(1);
        nextWarehouse.clear();
        nextGoods.clear();
        guard = std::make_unique<qxtest::DialogScript>();
    }
    void cleanup()
    {
        const QStringList unexpected = guard->Unexpected();
        guard.reset();
        closeAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }

    // Each kind from its action: the captions, the party picker on buyers or sellers under
    // the kind's heading, the balance with its mark, the only warehouse chosen and the focus
    // in the search box; the return kinds hide the discount columns.
    void kindsFromTheMainWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("partyCode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("owes");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("discount");
        QTest::newRow("sale") << "NewF_FO" << "P1" << "ثبت فاکتور فروش" << "ف.فروش" << 0 << true << "بد 3,000" << true;
        QTest::newRow("purchase") << "NewF_KH" << "P2" << "ثبت و صدور فاکتور خريد" << "ف.خريد" << 1 << false << "بس 3,000" << true;
        QTest::newRow("sale return") << "NewF_BFO" << "P1" << "ثبت و صدور فاکتور برگشت از فروش" << "ف.برگشت از فروش" << 0
                                     << false << "بد 3,000" << false;
        QTest::newRow("purchase return") << "NewF_BKH" << "P2" << "ثبت و صدور فاکتور برگشت از خريد" << "ف.برگشت از خريد" << 1
                                         << true << "بس 3,000" << false;
    }
    void kindsFromTheMainWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, partyCode);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(int, page);
        QFETCH(bool, owes);
        QFETCH(QString, balance);
        QFETCH(bool, discount);
        party = partyCode;
        const int before = picked;
        TFFactor* f = open(qPrintable(action));
        QVERIFY(f);
        QTest::qWait(0);
        QCOMPARE(picked, before + 1);
        QCOMPARE(f->windowTitle(), caption);
        QCOMPARE(f->Label50->text(), label);
        QCOMPARE(lastOpen.kindIndex, page);
        QCOMPARE(lastOpen.demandCode, owes ? CompanyOptions().Acc_Bedeh : CompanyOptions().Acc_Bestan);
        QCOMPARE(f->Tashkhis->text() + u' ' + f->L_SH_MANDE->text(), balance);
        QCOMPARE(f->cxLookupAnbar->KeyValue().toString(), QStringLiteral("101"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cxTextEdit1));
        QVERIFY(f->TmpFaktorID > 0);
        QCOMPARE(f->Edit1->text(), QStringLiteral("1"));
        QCOMPARE(f->cxGrid1->IsColumnShown(QStringLiteral("Takhfif")), discount);
        QCOMPARE(int(invoice_kind::ToTypeFactors(f->Kind())),
                 QStringList({"NewF_FO", "NewF_KH", "NewF_BFO", "NewF_BKH"}).indexOf(action));
        // One invoice form at a time: another kind's action is told so.
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            actions->Execute(QStringLiteral("NewF_FO"));
            QCOMPARE(script.Texts(), QStringList{kOneAtATime[1]});
        }
        QCOMPARE(actions->MdiChildCount(), 1);
        // An empty invoice closes without a question and takes its header.
        const int tmp = f->TmpFaktorID;
        f->parentWidget()->close();
        QTest::qWait(0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
    }

    // Opened by another screen on the user's behalf: the party comes with the opening, the
    // picker does not open, and the party button follows CanChangeGuy.
    void openedByAnotherScreen()
    {
        qxtest::Kept<TPropertyFactor> kept{PropertyFactor};
        PropertyFactor.G_Code = QStringLiteral("P1");
        PropertyFactor.G_AccCode = account;
        PropertyFactor.G_Name = QStringLiteral("شرکت نمونه");
        PropertyFactor.G_TashKhis = kMarkDebtor;
        PropertyFactor.G_Mandeh = Currency(3000);
        PropertyFactor.CanChangeGuy = false;
        PropertyFactor.VO_VisitorCode = QStringLiteral("V7");
        PropertyFactor.G_Credit = QStringLiteral("2500000");
        PropertyFactor.G_Desc = QStringLiteral("فقط چک");
        const int before = picked;
        TFFactor f(nullptr, {.Selected_Factor_Kind = Type_Factors::F_Fo,
                             .Factor_CFAF = AnswerCalledResidVajhFromAnotherForm::A_Yes});
        f.show();
        QTest::qWait(0);
        QCOMPARE(picked, before);
        QCOMPARE(f.Label12->text() + u'|' + f.Tashkhis->text() + u' ' + f.L_SH_MANDE->text(),
                 QStringLiteral("شرکت نمونه|بد 3,000"));
        QCOMPARE(f.AccCodeTarafHesab, account);
        QCOMPARE(f.VisitorCode + u'|' + f.Label23->text() + u'|' + f.DescGuy, QStringLiteral("V7|2,500,000|فقط چک"));
        QCOMPARE(f.Label12->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!f.dxButton6->isEnabled());
        f.close();
    }

    // Lines by code, barcode, a typed letter through the goods search, and "12345#3" then
    // "12345#2": one line of 5 at the default price; "99999#3" only counts; F3 asks first;
    // the totals shown are the header's after each change.
    void addingLines()
    {
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        const int tmp = f->TmpFaktorID;
        nextQty = Quantity(2);
        type(f, QStringLiteral("G2"));
        QCOMPARE(lastLine.UnitPrice, Currency(500));
        QCOMPARE(lastLine.Mode, SF_kind::SF_FO);
        QCOMPARE(FDM1->SelectKalaContext.TmpFactorId, tmp);
        QCOMPARE(lines(tmp), QStringLiteral("101:G2=2/0@500/0"));
        checkTotals(f);
        type(f, QStringLiteral("12345#3"));
        type(f, QStringLiteral("12345#2"));
        QCOMPARE(lines(tmp), QStringLiteral("101:G2=2/0@500/0,101:12345=5/0@1000/0"));
        checkTotals(f);
        QCOMPARE(f->cxTotPrice->text(), QStringLiteral("6,000"));
        type(f, QStringLiteral("99999#3"));
        QCOMPARE(f->NotFoundBarcodeCount, 1);
        QCOMPARE(f->L_NotFound->text(), QStringLiteral("تعداد کالاي يافت نشده : 1"));
        // By barcode: a second line (the repeat rule "A").
        nextQty = Quantity(24);
        type(f, QStringLiteral("6260001"));
        QCOMPARE(lines(tmp), QStringLiteral("101:G2=2/0@500/0,101:12345=5/0@1000/0,101:12345=24/2@1000/0"));
        // A letter opens the goods search with it; OK goes on to the line dialog.
        {
            qxtest::DialogScript script;
            script.Do([](QDialog& d) { d.done(mrOk); });
            nextQty = Quantity(1);
            f->cxTextEdit1->setFocus();
            QTest::sendKeyEvent(QTest::Click, f->cxTextEdit1, Qt::Key_unknown, QStringLiteral("م"), Qt::NoModifier);
            QCOMPARE(script.ShownDialogs().size(), 1);
            QCOMPARE(script.ShownDialogs().first().className, QStringLiteral("TFSearchKala"));
        }
        QCOMPARE(lastLine.K_Code, QStringLiteral("G2"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(tmp)).toInt(), 4);
        checkTotals(f);
        // F3: No keeps the line, Yes deletes it.
        f->cxGrid1->setFocus();
        {
            qxtest::DialogScript script;
            script.Answer(mrNo).Answer(mrYes);
            key(f->cxGrid1, Qt::Key_F3);
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(tmp)).toInt(), 4);
            key(f->cxGrid1, Qt::Key_F3);
            QCOMPARE(script.Texts(), (QStringList{kMsgFactorAskDeleteLine, kMsgFactorAskDeleteLine}));
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(tmp)).toInt(), 3);
        checkTotals(f);
        QCOMPARE(f->cxTotPrice->text(), QStringLiteral("30,000"));
        // F7 finds "پيچ" twice in turn, then says it is not there.
        f->E_FSearch->setText(QStringLiteral("پيچ"));
        QTest::mouseClick(f->But_FSerach, Qt::LeftButton);
        QCOMPARE(f->MsTmpDFactor.RecNo(), 2);
        QTest::mouseClick(f->But_FSerach, Qt::LeftButton);
        QCOMPARE(f->MsTmpDFactor.RecNo(), 3);
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::mouseClick(f->But_FSerach, Qt::LeftButton);
            QCOMPARE(script.Texts(), QStringList{kMsgFactorNotFound});
        }
        QCOMPARE(f->MsTmpDFactor.RecNo(), 3);
        // Ctrl+Space in the search box chooses the party again (the lines keep their prices).
        const int before = picked;
        f->cxTextEdit1->setText(QStringLiteral("12"));
        qxtest::DialogScript script;
        script.Answer(mrNo);
        key(f->cxTextEdit1, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(picked, before + 1);
        QCOMPARE(script.Texts(), QStringList{kMsgFactorReprice});
    }

    // F4 on a line of another warehouse switches the warehouse list to it; the dialog gets
    // the line's own values; the repeat rule "N" edits the existing line.
    void editingLines()
    {
        exec(QStringLiteral("INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('102', 'انبار دو', false); "
                            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('102', '12345')"));
        FDM1->TAnbarID.Refresh();
        TFFactor* f = open("NewF_KH");
        QVERIFY(f);
        const int tmp = f->TmpFaktorID;
        QVERIFY(!f->cxLookupAnbar->HasChoice());   // two warehouses: none chosen
        QVERIFY(f->cxLookupAnbar->SetKeyValue(QStringLiteral("102")));
        nextQty = Quantity(3);
        type(f, QStringLiteral("12345"));
        QCOMPARE(lastLine.UnitPrice, Currency(800));   // the purchase list price
        QVERIFY(f->cxLookupAnbar->SetKeyValue(QStringLiteral("101")));
        type(f, QStringLiteral("G2"));
        f->MsTmpDFactor.First();
        nextQty = Quantity(7);
        f->cxGrid1->setFocus();
        key(f->cxGrid1, Qt::Key_F4);
        QCOMPARE(f->cxLookupAnbar->KeyValue().toString(), QStringLiteral("102"));
        QCOMPARE(lastLine.A_Code, QStringLiteral("102"));
        QCOMPARE(lastLine.Qty, Quantity(3));
        QCOMPARE(lines(tmp), QStringLiteral("102:12345=7/0.583@800/0,101:G2=3/0@400/0"));
        checkTotals(f);
        // "N": the message, and the existing line takes the new quantity.
        QVERIFY(f->cxLookupAnbar->SetKeyValue(QStringLiteral("101")));
        SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, 1);
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            nextQty = Quantity(9);
            type(f, QStringLiteral("G2"));
            QCOMPARE(script.Texts(), QStringList{kMsgLineEntryRepeatEdit});
        }
        QCOMPARE(lines(tmp), QStringLiteral("102:12345=7/0.583@800/0,101:G2=9/0@400/0"));
        checkTotals(f);
        // Another document window leaves the shared goods list on its warehouse (102 has no
        // G2): this window reads its own again before the look-up.
        FDM1->OpenKalaList(FDM1->MsKalaExits, QStringLiteral("102"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            nextQty = Quantity(10);
            type(f, QStringLiteral("G2"));
            QCOMPARE(script.Texts(), QStringList{kMsgLineEntryRepeatEdit});
        }
        QCOMPARE(lines(tmp), QStringLiteral("102:12345=7/0.583@800/0,101:G2=10/0@400/0"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            nextQty = Quantity(9);
            type(f, QStringLiteral("G2"));
        }
        // The goods short in stock after a refused issue are drawn apart while the colouring is on.
        f->ShortGoods = {{QStringLiteral("101"), QStringLiteral("G2")}};
        auto background = [&](int row) { return f->cxGrid1->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>(); };
        QVERIFY(background(1) != QColor(255, 179, 217));
        f->CheckItemColor = true;
        f->cxGrid1->viewport()->update();
        QCOMPARE(background(1), QColor(255, 179, 217));
        QVERIFY(background(0) != QColor(255, 179, 217));
        // Built on an issued dispatch note, the line's own quantity counts as stock.
        f->MsTmpDFactor.First();
        const Quantity stock = lastLine.Mojodi;
        f->Source_Kind = TSourceKind::SK_OnHavalehFactor;
        nextQty = Quantity(9);
        key(f->cxGrid1, Qt::Key_F4);
        QCOMPARE(lastLine.Mojodi, stock + Quantity(7));
        f->Source_Kind = TSourceKind::SK_GeneralFactor;
        // The dialog puts the first line in the other warehouse.
        f->MsTmpDFactor.First();
        nextWarehouse = QStringLiteral("101");
        key(f->cxGrid1, Qt::Key_F4);
        QCOMPARE(lines(tmp), QStringLiteral("101:12345=9/0.75@800/0,101:G2=9/0@400/0"));
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor; DELETE FROM dbo.Inventory WHERE A_Code = '102'; "
                            "DELETE FROM dbo.AnbarID WHERE A_Code = '102'"));
        closeAll();
        FDM1->TAnbarID.Refresh();
    }

    // A sale whose party changes after lines exist asks about the prices: Yes re-prices
    // every line by the default price rule; a purchase does not ask.
    void repricing()
    {
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        const int tmp = f->TmpFaktorID;
        type(f, QStringLiteral("12345#2"));
        QCOMPARE(lines(tmp), QStringLiteral("101:12345=2/0@1000/0"));
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, QStringLiteral("RE"));
        party = QStringLiteral("P2");
        {
            qxtest::DialogScript script;
            script.Answer(mrNo).Answer(mrYes);
            QTest::mouseClick(f->dxButton6, Qt::LeftButton);
            QCOMPARE(lines(tmp), QStringLiteral("101:12345=2/0@1000/0"));
            QCOMPARE(f->Tashkhis->text(), kMarkCreditor);
            key(f, Qt::Key_F3, Qt::ControlModifier);
            QCOMPARE(script.Texts(), (QStringList{kMsgFactorReprice, kMsgFactorReprice}));
        }
        QCOMPARE(lines(tmp), QStringLiteral("101:12345=2/0@1200/0"));
        checkTotals(f);
        QCOMPARE(f->CX_Anbar->text(), QStringLiteral("فروشگاه دوم"));   // the receiver of a sale
        closeAll();
        TFFactor* p = open("NewF_KH");
        QVERIFY(p);
        type(p, QStringLiteral("12345#2"));
        qxtest::DialogScript script;
        QTest::mouseClick(p->dxButton6, Qt::LeftButton);
        QVERIFY(script.ShownDialogs().isEmpty());
        QCOMPARE(p->CX_Ranande->text(), QStringLiteral("فروشگاه دوم"));   // the deliverer of a purchase
        // A choice given up keeps the party chosen before with its price group.
        qxtest::Kept<TSelectTarafHesabFn> picker{SelectTarafHesabPeer()};
        const TSelectTarafHesabFn stub = SelectTarafHesabPeer();
        SelectTarafHesabPeer() = [stub](QWidget* owner, const TSelectTarafHesabOpen& o) {
            std::optional<TTarafHesabValue> v = stub(owner, o);
            v->TH_Group = 3;
            return v;
        };
        QTest::mouseClick(p->dxButton6, Qt::LeftButton);
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> { return {}; };
        key(p, Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(p->GroupId, 3);
        QCOMPARE(p->NameTarafHesab, QStringLiteral("فروشگاه دوم"));
    }

    // Closing with lines: Cancel keeps the form and refuses the lock; Yes keeps a
    // temporary-invoice draft with its message and number; No deletes; during the automatic
    // lock the invoice stays and nothing is asked.
    void closing()
    {
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        int tmp = f->TmpFaktorID;
        type(f, QStringLiteral("12345#3"));
        LockState().CanBeLock = true;
        {
            qxtest::DialogScript script;
            script.Answer(mrCancel);
            QVERIFY(!f->parentWidget()->close());
            QCOMPARE(script.Texts(), QStringList{kMsgFactorAskKeep});
        }
        QVERIFY(!LockState().CanBeLock);
        LockState().CanBeLock = true;
        QVERIFY(form());
        {
            qxtest::DialogScript script;
            script.Answer(mrYes).Answer(mrOk);
            key(f, Qt::Key_Escape);
            QTest::qWait(0);
            QCOMPARE(script.Texts(), (QStringList{kMsgFactorAskKeep, kMsgDraftKept + QStringLiteral("1")}));
        }
        QVERIFY(!form());
        QCOMPARE(value(QStringLiteral("SELECT D_Kind || '/' || D_Type || '/' || NuDraft || '/' || Tot_Price::int FROM dbo.H_Draft")).toString(),
                 QStringLiteral("0/1/1/3000"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);

        f = open("NewF_FO");
        tmp = f->TmpFaktorID;
        type(f, QStringLiteral("12345#3"));
        // The invoice's temporary money document goes with it.
        f->TmpFactorVajhID = value(QStringLiteral("INSERT INTO dbo.TmpHVajh (Type_Vajh) VALUES (0) RETURNING Id_Vajh")).toInt();
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            QVERIFY(f->parentWidget()->close());
            QCOMPARE(script.Texts(), QStringList{kMsgFactorAskKeep});
        }
        QTest::qWait(0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")).toInt(), 0);

        f = open("NewF_FO");
        tmp = f->TmpFaktorID;
        type(f, QStringLiteral("12345#3"));
        // Held by this session's window while it is open, so that no chooser offers it.
        const QString held = QStringLiteral("SELECT TmpH_Session IS NOT DISTINCT FROM pg_backend_pid() FROM dbo.TmpHFactor WHERE Id = %1");
        QVERIFY(value(held.arg(tmp)).toBool());
        {
            TFNCAction chooser;
            QVERIFY(!qxtest::Column(chooser.MsHeads, u"Id").contains(QString::number(tmp)));
        }
        {
            qxtest::DialogScript script;
            LockState().AutoLock = true;
            QVERIFY(f->parentWidget()->close());
            LockState().AutoLock = false;
            QVERIFY(script.ShownDialogs().isEmpty());
        }
        QTest::qWait(0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(tmp)).toInt(), 1);
        // Kept by the automatic lock: no window holds it, its own user's chooser lists it.
        QVERIFY(!value(held.arg(tmp)).toBool());
        {
            TFNCAction chooser;
            QVERIFY(qxtest::Column(chooser.MsHeads, u"Id").contains(QString::number(tmp)));
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft")).toInt(), 1);
        exec(QStringLiteral("DELETE FROM dbo.H_Draft"));
    }

    // The dialog turned the goods into another (a sub-unit): a new line is one of that
    // goods, and an edited line is replaced by one of it in the same place of the list.
    void subUnitLines()
    {
        TFFactor* f = open("NewF_KH");
        QVERIFY(f);
        const int tmp = f->TmpFaktorID;
        nextGoods = QStringLiteral("G2");
        nextQty = Quantity(4);
        type(f, QStringLiteral("12345"));
        QCOMPARE(lines(tmp), QStringLiteral("101:G2=4/0@800/0"));
        nextGoods.clear();
        type(f, QStringLiteral("12345"));
        nextGoods = QStringLiteral("G2");
        nextQty = Quantity(6);
        f->MsTmpDFactor.Last();
        f->cxGrid1->setFocus();
        key(f->cxGrid1, Qt::Key_F4);
        QCOMPARE(lines(tmp), QStringLiteral("101:G2=4/0@800/0,101:G2=6/0@800/0"));
        checkTotals(f);
        QCOMPARE(f->MsTmpDFactor.RecNo(), 2);
    }

    // A sale names its driver among the agents of the drivers' type (not in simple
    // accounting), a purchase none; the award lines have their own tab on a sale, where
    // the line commands are off.
    void driverAndAwards()
    {
        qxtest::Kept<int> business{&TInstallation::BusinessKind};
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        exec(QStringLiteral("INSERT INTO dbo.VisitAgent (VA_ID, VA_Name, VA_NCode, VAGK_ID) VALUES "
                            "(7, 'رضا', '001', 1001), (8, 'علي', '002', 1001), (9, 'وانت', NULL, 1002)"));
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QVERIFY(!f->P_Driver->isHidden());
        QCOMPARE(f->cxLookupDrivery->count(), 2);
        QVERIFY(f->cxLookupDrivery->SetKeyValue(QVariant(8)));
        QCOMPARE(f->Header().Driver, 8);
        QVERIFY(f->cxGridLevels->isTabVisible(1));
        // One G2 for every two: 3 earn 1, then 4 earn 2, at G2's cost.
        exec(QStringLiteral("UPDATE dbo.Options SET CalcCostOnZeroKala = 'PL';"
                            "INSERT INTO dbo.Kala_AwardH (Awh_RowID, Awh_K_Code, Awh_Fo_Target, Awh_AzDate, Awh_TaDate) "
                            "VALUES (900, '12345', 2, current_date, current_date);"
                            "INSERT INTO dbo.Kala_AwardD (Awd_HRowID, Awd_K_Code, Awd_Qty) VALUES (900, 'G2', 1)"));
        type(f, QStringLiteral("12345#3"));
        QCOMPARE(f->MsTmpAward.RecordCount(), 1);
        type(f, QStringLiteral("12345#1"));
        QCOMPARE(f->MsTmpAward.RecordCount(), 1);
        QCOMPARE(f->MsTmpAward.FieldByName(u"K_Name1").AsString(), QStringLiteral("مهره"));
        QCOMPARE(f->MsTmpAward.FieldByName(u"K_Qty1").AsFloat(), 2.0);
        QCOMPARE(f->MsTmpAward.FieldByName(u"Price").AsFloat(), 400.0);
        exec(QStringLiteral("DELETE FROM dbo.Kala_AwardH; UPDATE dbo.Options SET CalcCostOnZeroKala = NULL"));
        QTest::mouseClick(f->cxGridLevels->tabBar(), Qt::LeftButton, {},
                          f->cxGridLevels->tabBar()->tabRect(1).center());
        QCOMPARE(f->cxGridLevels->currentIndex(), 1);
        QVERIFY(!f->cxHeader1->isEnabled());
        QTest::mouseClick(f->cxGridLevels->tabBar(), Qt::LeftButton, {},
                          f->cxGridLevels->tabBar()->tabRect(0).center());
        QVERIFY(f->cxHeader1->isEnabled());
        closeAll();
        TFFactor* p = open("NewF_KH");
        QVERIFY(p);
        QVERIFY(p->P_Driver->isHidden());
        QCOMPARE(p->Header().Driver, 0);
        QVERIFY(!p->cxGridLevels->isTabVisible(1));
        closeAll();
        exec(QStringLiteral("DELETE FROM dbo.VisitAgent"));
    }

    // Award goods as the clerk earns them: a rule of target 10 and award 2 gives 4 on 25 and
    // 6 once the line holds 35, nothing on 9; a range rule gives only its row; the dates
    // hold both ends; of two rules the later one; a short or costless award goods is skipped
    // with its message; the award tab's change and delete.
    void awardGoods()
    {
        qxtest::Kept<int> business{&TInstallation::BusinessKind};
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        exec(QStringLiteral(
            "UPDATE dbo.Options SET CalcCostOnZeroKala = 'PL';"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag,"
            "                        Point_Flag, K_PrFo, K_PrKH) VALUES"
            "  ('A1', 'جايزه يک', true, 'I', 0, false, false, false, false, 0, 300),"
            "  ('A2', 'جايزه دو', false, 'I', 0, false, false, false, false, 0, 0),"
            "  ('R1', 'کالاي رده', false, 'I', 0, false, false, false, false, 900, 700);"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'A1', 100), ('101', 'A2', 0), ('101', 'R1', 0);"
            "INSERT INTO dbo.Kala_AwardH (Awh_RowID, Awh_K_Code, Awh_Fo_Target, Awh_AzDate, Awh_TaDate) VALUES"
            "  (1, '12345', 10, current_date - 30, current_date),"
            "  (2, 'R1', 0, current_date, current_date + 30),"
            "  (3, 'G2', 1, current_date - 10, current_date - 1);"
            "INSERT INTO dbo.Kala_AwardD (Awd_HRowID, Awd_K_Code, Awd_Qty, Awh_BOFRange, Awh_EOFRange) VALUES"
            "  (1, 'A1', 2, 0, 0), (2, 'A1', 1, 1, 9), (2, 'A1', 5, 10, 99), (3, 'A1', 1, 0, 0)"));
        const auto awards = [this](int tmp) {
            return value(QStringLiteral("SELECT coalesce(string_agg(K_Code || '=' || trim_scale(K_Qty1) || '@' || trim_scale(Price) "
                                        "|| '<' || (SELECT p.K_Code FROM dbo.TmpDFactor p WHERE p.RowID = a.KAward_PId), ',' "
                                        "ORDER BY RowID), '') FROM dbo.TmpDFactor a WHERE Id = %1 AND K_Kind = 'A' "
                                        "AND K_Desc = 'کالاي جايزه'")
                             .arg(tmp))
                .toString();
        };
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        const int tmp = f->TmpFaktorID;
        type(f, QStringLiteral("12345#9"));
        QCOMPARE(awards(tmp), QString());
        // A model row chosen for the award goods and waiting for its line goes to the award line.
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) "
                            "VALUES (%1, 0, '101', 'A1', 'M1', 4)")
                 .arg(tmp));
        type(f, QStringLiteral("12345#16"));
        QCOMPARE(awards(tmp), QStringLiteral("A1=4@300<12345"));
        QCOMPARE(value(QStringLiteral("SELECT m.TmpDetail_RowId = a.RowID FROM dbo.Tmp_Model m, dbo.TmpDFactor a "
                                      "WHERE m.TmpHeader_id = %1 AND a.Id = %1 AND a.K_Kind = 'A'")
                           .arg(tmp))
                     .toBool(),
                 true);
        type(f, QStringLiteral("12345#10"));
        QCOMPARE(awards(tmp), QStringLiteral("A1=6@300<12345"));
        QCOMPARE(f->MsTmpAward.RecordCount(), 1);
        // The range rule: 12 takes the row of 10 to 99 only.
        type(f, QStringLiteral("R1#12"));
        QCOMPARE(awards(tmp), QStringLiteral("A1=6@300<12345,A1=5@300<R1"));
        // A rule ended yesterday gives nothing; one that starts later than it and holds today wins.
        type(f, QStringLiteral("G2#1"));
        QCOMPARE(awards(tmp), QStringLiteral("A1=6@300<12345,A1=5@300<R1"));
        exec(QStringLiteral("INSERT INTO dbo.Kala_AwardH (Awh_RowID, Awh_K_Code, Awh_Fo_Target, Awh_AzDate, Awh_TaDate) VALUES "
                            "(4, 'G2', 1, current_date - 20, current_date), (5, 'G2', 1, current_date - 5, current_date);"
                            "INSERT INTO dbo.Kala_AwardD (Awd_HRowID, Awd_K_Code, Awd_Qty) VALUES (4, 'A1', 7), (5, 'A1', 3)"));
        type(f, QStringLiteral("G2#1"));
        QCOMPARE(awards(tmp), QStringLiteral("A1=6@300<12345,A1=5@300<R1,A1=6@300<G2"));
        // Short of stock, then of no cost: skipped with their messages, the goods line kept.
        exec(QStringLiteral("DELETE FROM dbo.Kala_AwardH WHERE Awh_RowID IN (4, 5);"
                            "UPDATE dbo.Kala_AwardD SET Awd_Qty = 500 WHERE Awd_HRowID = 1;"
                            "INSERT INTO dbo.Kala_AwardD (Awd_HRowID, Awd_K_Code, Awd_Qty) VALUES (1, 'A2', 1)"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Answer(mrOk);
            type(f, QStringLiteral("12345#1"));
            QCOMPARE(script.Texts(), (QStringList{kMsgAwardShortStock, kMsgAwardZeroCost}));
        }
        QCOMPARE(awards(tmp), QStringLiteral("A1=5@300<R1,A1=6@300<G2"));
        QCOMPARE(value(QStringLiteral("SELECT trim_scale(K_Qty1) FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = '12345'").arg(tmp))
                     .toString(),
                 QStringLiteral("36"));

        // The award tab: change the current award line's quantity, then delete it (No keeps it).
        QTest::mouseClick(f->cxGridLevels->tabBar(), Qt::LeftButton, {}, f->cxGridLevels->tabBar()->tabRect(1).center());
        QVERIFY(f->MsTmpAward.Locate(u"K_Code;KAward_PId",
                                     {QStringLiteral("A1"), value(QStringLiteral("SELECT RowID FROM dbo.TmpDFactor WHERE Id = %1 "
                                                                                 "AND K_Code = 'R1'").arg(tmp))}));
        {
            qxtest::DialogScript script;
            script.Input(QStringLiteral("8")).Answer(mrOk);
            QTest::mouseClick(f->B_AwardEdit, Qt::LeftButton);
            QCOMPARE(script.LastText(), QStringLiteral("جايزه مورد نظر بدرستي اصلاح شد"));
        }
        QCOMPARE(awards(tmp), QStringLiteral("A1=8@300<R1,A1=6@300<G2"));
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            QTest::mouseClick(f->B_AwardDelete, Qt::LeftButton);
            QCOMPARE(awards(tmp), QStringLiteral("A1=8@300<R1,A1=6@300<G2"));
            script.Answer(mrYes).Answer(mrOk);
            QTest::mouseClick(f->B_AwardDelete, Qt::LeftButton);
            QCOMPARE(script.LastText(), QStringLiteral("جايزه مورد نظر بدرستي حذف شد"));
        }
        QCOMPARE(f->MsTmpAward.RecordCount(), 1);
        closeAll();
        exec(QStringLiteral("DELETE FROM dbo.Kala_AwardH; DELETE FROM dbo.Inventory WHERE K_Code IN ('A1', 'A2', 'R1');"
                            "DELETE FROM dbo.KalaId WHERE K_Code IN ('A1', 'A2', 'R1');"
                            "UPDATE dbo.Options SET CalcCostOnZeroKala = NULL"));
    }

    // Baskets: Shift+F2 picks a basket and a count, its goods are added times the count at
    // the basket's prices, a goods item the warehouse lacks is told; Ctrl+Shift and the
    // basket's letter adds it once.
    void baskets()
    {
        exec(QStringLiteral("INSERT INTO dbo.Pos_Key_Redifinition (Row_Id, P_BasketName, Pos_KeyCode, Pos_KeyTitle) VALUES "
                            "(907, 'صبحانه', 'Ctrl+Shift+B', 'b');"
                            "INSERT INTO dbo.Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price) VALUES "
                            "(907, '12345', 2, 5000), (907, 'G2', 1, 3000), (907, 'NOPE', 1, 10)"));
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        const int tmp = f->TmpFaktorID;
        {
            qxtest::DialogScript script;
            script.Do([](QDialog& d) {
                auto& p = dynamic_cast<TFSearchBasket&>(d);
                QCOMPARE(p.MsBaskets.FieldByName(u"KPrice").AsFloat(), 13010.0);
                p.E_Count->setText(QStringLiteral("2"));
                p.Confirm();
            }).Answer(mrOk);
            key(f->cxTextEdit1, Qt::Key_F2, Qt::ShiftModifier);
            QCOMPARE(script.LastText(), QStringLiteral("بعضی از کالاهای سبد در این انبار پیدا نشدند"));
        }
        QCOMPARE(lines(tmp), QStringLiteral("101:12345=4/0.17@5000/0,101:G2=2/0@3000/0"));
        checkTotals(f);
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(f->cxTextEdit1, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(lines(tmp), QStringLiteral("101:12345=4/0.17@5000/0,101:G2=2/0@3000/0,101:12345=2/0.17@5000/0,101:G2=1/0@3000/0"));
        // A basket that allows the retail discount takes the goods rule of the invoice's day
        // (10% ten days ago), not today's (50%); the discount comes off the unit price.
        closeAll();
        // An inactive goods of the warehouse is none of its goods list's: told as missing.
        exec(QStringLiteral("UPDATE dbo.Pos_Key_Redifinition SET B_Takhfifable = true;"
                            "UPDATE dbo.Pos_Basket SET K_Code = 'G3' WHERE K_Code = 'NOPE';"
                            "INSERT INTO dbo.KalaId (K_Code, K_Name1, Barcode, K_ProviderKind, Active) "
                            "VALUES ('G3', 'کهنه', '6260003', 'I', false);"
                            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'G3', 5);"
                            "INSERT INTO dbo.RavuduDiscount_H (RD_ID, Dis_Note, Dis_FromDate, Dis_ToDate, Dis_FromTime, Dis_ToTime, "
                            "                                  Dis_KindOfKala) VALUES "
                            "(801, 'گذشته', current_date - 15, current_date - 5, '00:00:00', '23:59:59', 'L'),"
                            "(802, 'امروز', current_date, current_date, '00:00:00', '23:59:59', 'L');"
                            "INSERT INTO dbo.RavuduDiscount_D (RD_ID, RD_KCode, RD_FreeKind, RD_FreeQty) VALUES "
                            "(801, '12345', 1, 10), (802, '12345', 1, 50)"));
        f = open("NewF_FO");
        QVERIFY(f);
        f->EdTarikh->SetDate(DateToFarsiStr(QDate::currentDate().addDays(-10)));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(f->cxTextEdit1, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(script.LastText(), kMsgBasketGoodsMissing);
        }
        QCOMPARE(lines(f->TmpFaktorID), QStringLiteral("101:12345=2/0.17@4500/0,101:G2=1/0@3000/0"));
        // Today: today's rule.
        closeAll();
        f = open("NewF_FO");
        QVERIFY(f);
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(f->cxTextEdit1, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(lines(f->TmpFaktorID), QStringLiteral("101:12345=2/0.17@2500/0,101:G2=1/0@3000/0"));
        closeAll();
        exec(QStringLiteral("DELETE FROM dbo.Pos_Key_Redifinition; DELETE FROM dbo.RavuduDiscount_H;"
                            "DELETE FROM dbo.Inventory WHERE K_Code = 'G3'; DELETE FROM dbo.KalaId WHERE K_Code = 'G3'"));
    }

    // Label-scale barcodes in the search box ("21", the scale key, then the weight or the
    // price, a check digit): two scans of one goods make one line, its quantity the sum (2
    // without a weight) and its unit price the first scan's; without a price on the barcode
    // the goods' wholesale price, and a goods without one is refused; a code part that is
    // no scale key is looked up as an ordinary code.
    void scaleBarcodes_data()
    {
        QTest::addColumn<bool>("weight");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("line");
        QTest::newRow("weighed, the wholesale price") << true << "2112345012503" << "2112345020003" << "101:12345=3.25/0@1200/0";
        QTest::newRow("counted, the price in tomans") << false << "2112345012503" << "2112345013003" << "101:12345=2/0@12500/0";
    }
    void scaleBarcodes()
    {
        QFETCH(bool, weight);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, line);
        const invoicetest::ScaleLayout scale(weight);
        exec(QStringLiteral("UPDATE dbo.KalaId SET K_CodeFani = '12345' WHERE K_Code = '12345';"
                            "UPDATE dbo.KalaId SET K_CodeFani = '00002', K_PrRe = 0 WHERE K_Code = 'G2'"));
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        const int tmp = f->TmpFaktorID;
        type(f, first);
        type(f, second);
        QCOMPARE(lines(tmp), line);
        QVERIFY(f->cxTextEdit1->text().isEmpty());
        checkTotals(f);
        if (weight) {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            type(f, QStringLiteral("2100002012503"));
            QCOMPARE(script.Texts(), QStringList{kMsgFactorScaleNoPrice});
            QCOMPARE(lines(tmp), line);
            // No goods has the scale key: the code part is an ordinary goods code.
            // (The goods screens refresh the document windows' goods lists after a change.)
            exec(QStringLiteral("UPDATE dbo.KalaId SET K_CodeFani = NULL WHERE K_Code = '12345'"));
            FDM1->RefreshMsKalaInFDM1();
            type(f, first);
            QCOMPARE(lines(tmp), line + QStringLiteral(",101:12345=1/0.083@1000/0"));
        }
        exec(QStringLiteral("UPDATE dbo.KalaId SET K_CodeFani = NULL, K_PrRe = CASE K_Code WHEN 'G2' THEN 600 ELSE K_PrRe END"));
    }

    // The barcode-reader box of a sale (Shift+F5), offered once the aggregate barcodes'
    // procedure is registered: each status of the procedure (here a stand-in) with its text,
    // a line written, a database error shown and logged, the box cleared each time.
    void barcodeReaderBox()
    {
        qxtest::Kept<bool> registered{AggregateBarcodeRegistered()};
        qxtest::Kept<int> business{&TInstallation::BusinessKind};
        SetInstallationValue(&TInstallation::BusinessKind, 1);
        AggregateBarcodeRegistered() = false;
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        key(f->cxTextEdit1, Qt::Key_F5, Qt::ShiftModifier);
        QVERIFY(f->P_BarcodeReader->isHidden());
        exec(QStringLiteral(
            "CREATE FUNCTION dbo.N_TmpBill_Record_BAB(Tmp_Id integer, A_Code text, BAB_Kind text, BAB_Code text, "
            "K_Desc text DEFAULT NULL, K_Qty numeric DEFAULT 0, K_Qty2 numeric DEFAULT 0, Price numeric DEFAULT 0, "
            "Takhfif numeric DEFAULT 0, K_Profit numeric DEFAULT 0, K_Tax numeric DEFAULT 0, K_Duty numeric DEFAULT 0, "
            "Hazineh numeric DEFAULT 0, INOUT Id_NIR bigint DEFAULT 0, K_Kind text DEFAULT 'F', K_Width numeric DEFAULT 0, "
            "K_Height numeric DEFAULT 0, K_Num numeric DEFAULT 0, K_Weight numeric DEFAULT 0, KAward_PId numeric DEFAULT NULL, "
            "OUT return_value integer) LANGUAGE plpgsql AS $$ BEGIN "
            "  IF BAB_Code ~ '^-[1-8]$' THEN return_value := BAB_Code::integer; RETURN; END IF; "
            "  IF BAB_Code = 'err' THEN RAISE EXCEPTION 'stand-in refused'; END IF; "
            "  SELECT r.Id_NIR, 7 INTO Id_NIR, return_value "
            "  FROM dbo.N_TmpBill_Record(Tmp_Id, A_Code, BAB_Code, NULL, K_Qty) r; END $$"));
        closeAll();
        AggregateBarcodeRegistered() = true;
        f = open("NewF_FO");
        const int tmp = f->TmpFaktorID;
        key(f->cxTextEdit1, Qt::Key_F5, Qt::ShiftModifier);
        QVERIFY(!f->P_BarcodeReader->isHidden());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cxTextEdit4));
        for (int code = -8; code <= -1; ++code) {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            f->cxTextEdit4->setText(QString::number(code));
            key(f->cxTextEdit4, Qt::Key_Return);
            QCOMPARE(script.Texts(), QStringList{AggregateBarcodeMessage(code)});
            QVERIFY(!AggregateBarcodeMessage(code).isEmpty());
            QVERIFY(f->cxTextEdit4->text().isEmpty());
            QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cxTextEdit4));
        }
        f->E_BabQty->setText(QStringLiteral("3"));
        f->cxTextEdit4->setText(QStringLiteral("G2"));
        key(f->cxTextEdit4, Qt::Key_Return);
        QCOMPARE(lines(tmp), QStringLiteral("101:G2=3/0@0/0"));
        QCOMPARE(f->MsTmpDFactor.RecordCount(), 1);
        checkTotals(f);
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            f->cxTextEdit4->setText(QStringLiteral("err"));
            key(f->cxTextEdit4, Qt::Key_Return);
            QCOMPARE(script.Texts(), QStringList{QStringLiteral("BD_InsertTmp_Err\nP0001\nstand-in refused")});
            QVERIFY(f->cxTextEdit4->text().isEmpty());
            QVERIFY(w->log().contains(QStringLiteral("stand-in refused")));
        }
        closeAll();
        exec(QStringLiteral("DROP FUNCTION dbo.N_TmpBill_Record_BAB"));
    }

    // The company's walk-in party: its name and phone are typed on the invoice, and the
    // name typed goes before the description; Insert in the description with text opens
    // the stored descriptions of the kind.
    void walkInBuyer()
    {
        qxtest::Kept<QString> walkIn{&TCompanyOptions::Def_G_Code};
        SetCompanyOption(&TCompanyOptions::Def_G_Code, QStringLiteral("P1"));
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QTest::qWait(0);
        QVERIFY(!f->P_Address->isHidden());
        QCOMPARE(f->E_WalkInName->text(), QStringLiteral("شرکت نمونه"));
        QCOMPARE(f->E_WalkInTel->text(), QStringLiteral("021-555"));
        f->E_WalkInName->setFocus();
        f->E_WalkInName->selectAll();
        QTest::sendKeyEvent(QTest::Click, f->E_WalkInName, Qt::Key_unknown, QStringLiteral("مريم"), Qt::NoModifier);
        QCOMPARE(f->Label12->text(), QStringLiteral("مريم"));
        key(f->E_WalkInName, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->E_WalkInTel));
        f->cxTextEdit2->setText(QStringLiteral("نقدي"));
        QCOMPARE(TempHeaderRecord(f->Header()).Value(QStringLiteral("Note")).toString(), QStringLiteral("(مريم)  نقدي"));
        qxtest::DialogScript script;
        script.Do([](QDialog& d) { d.reject(); });
        f->cxTextEdit2->setFocus();
        key(f->cxTextEdit2, Qt::Key_Insert);
        QCOMPARE(script.ShownDialogs().size(), 1);
        QCOMPARE(script.ShownDialogs().first().className, QStringLiteral("TFDefined_Value"));
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("نقدي"));
        closeAll();
        SetCompanyOption(&TCompanyOptions::Def_G_Code, QStringLiteral("P9"));
        f = open("NewF_FO");
        QTest::qWait(0);
        QVERIFY(f->P_Address->isHidden());
    }

    // The issue from the form: Ctrl+S issues today's invoice into the server's voucher with
    // the message of its numbers and starts a new one; a duplicate number takes the next
    // free one; a date not today asks about the voucher (No: the server's); Shift+S issues
    // into the voucher named (Cancel issues nothing); the credit stop refuses, the credit
    // question lets the user go on, an unknown credit goes on after its message.
    void issuing()
    {
        qxtest::Kept<QString> stop{&TCompanyOptions::ActionOnIllegalCreadit};
        qxtest::Kept<TVoucherNumberPeer> vouchers{VoucherNumberPeer()};
        // Every summary account and the party's are the chart's one leaf.
        qxtest::Kept<QString> party{account};
        account = QStringLiteral("10100001");
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = true"));
        const auto issued = [this] { return value(QStringLiteral("SELECT count(*) FROM dbo.H_FO")).toInt(); };
        const auto numbers = [this](int nu) {
            return value(QStringLiteral("SELECT h.M_Num || '/' || g.NuGhabz FROM dbo.H_FO f JOIN dbo.HeadS h ON h.A_Num = f.S_A_Num "
                                        "JOIN dbo.H_Ghabz g ON g.Id_Ghabz = f.Id_Ghabz WHERE f.NuFO = %1")
                             .arg(nu))
                .toString();
        };
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QTest::qWait(0);
        const int first = f->Edit1->text().toInt();
        int tmp = f->TmpFaktorID;
        type(f, QStringLiteral("12345#3"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(f->cxGrid1, Qt::Key_S, Qt::ControlModifier);
            QTest::qWait(0);
            QVERIFY2(issued() == 1, qPrintable(script.Texts().join(u'|') + w->log()));
            const QStringList n = numbers(first).split(u'/');
            QCOMPARE(script.Texts(), QStringList{kMsgFactorIssued + QString::number(first) + QStringLiteral("\rشماره سند  = ") +
                                                 n.value(0) + QStringLiteral("\rشماره قبض انبار  =  ") + n.value(1)});
        }
        QVERIFY(f->TmpFaktorID != tmp);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
        QCOMPARE(f->Edit1->text(), QString::number(first + 1));
        QCOMPARE(value(QStringLiteral("SELECT Tot_Price::int || ' ' || Debit_AccCode FROM dbo.H_FO WHERE NuFO = %1").arg(first)).toString(),
                 QStringLiteral("3000 ") + account);

        // The number taken: refused, the next free one proposed.
        QTest::qWait(0);
        type(f, QStringLiteral("12345#1"));
        f->Edit1->setText(QString::number(first));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(f->cxGrid1, Qt::Key_S, Qt::ControlModifier);
            QTest::qWait(0);
            QCOMPARE(script.Texts(), QStringList{kMsgFactorDuplicate + QString::number(first + 1)});
        }
        QCOMPARE(issued(), 1);
        QCOMPARE(f->Edit1->text(), QString::number(first + 1));

        // Yesterday: the question; No issues into the server's voucher.
        f->EdTarikh->SetDate(DateToFarsiStr(QDate::currentDate().addDays(-1)));
        {
            qxtest::DialogScript script;
            script.Answer(mrNo).Answer(mrOk);
            QTest::mouseClick(f->B_Issue, Qt::LeftButton);
            QTest::qWait(0);
            QCOMPARE(script.Texts().value(0), kMsgFactorAskVoucherByDate);
        }
        QCOMPARE(issued(), 2);

        // Shift+S: Cancel in the voucher dialog issues nothing; a voucher named takes it.
        QTest::qWait(0);
        type(f, QStringLiteral("12345#1"));
        VoucherNumberPeer() = [](QWidget*) { return std::optional<int>(); };
        {
            qxtest::DialogScript script;
            key(f->cxGrid1, Qt::Key_S, Qt::ShiftModifier);
            QTest::qWait(0);
            QVERIFY(script.Texts().isEmpty());
        }
        QCOMPARE(issued(), 2);
        const int voucher = value(QStringLiteral("SELECT max(M_Num) FROM dbo.HeadS")).toInt() + 1;
        exec(QStringLiteral("INSERT INTO dbo.HeadS (M_Num, User_Date) VALUES (%1, localtimestamp(0))").arg(voucher));
        VoucherNumberPeer() = [voucher](QWidget*) { return std::optional<int>(voucher); };
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(f->cxGrid1, Qt::Key_S, Qt::ShiftModifier);
            QTest::qWait(0);
        }
        QCOMPARE(issued(), 3);
        QCOMPARE(numbers(first + 2).section(u'/', 0, 0), QString::number(voucher));

        // The party's credit: stopped by "S", asked otherwise (No stops), unknown goes on.
        QTest::qWait(0);
        type(f, QStringLiteral("12345#1"));
        f->Label23->setText(QStringLiteral("1,000"));
        exec(QStringLiteral("ALTER FUNCTION dbo.G_HaveCredit(text, timestamp, dbo.money4) RENAME TO G_HaveCredit_real; "
                            "CREATE FUNCTION dbo.G_HaveCredit(G_Code text, Today timestamp, Amount dbo.money4) RETURNS boolean "
                            "LANGUAGE sql AS $$ SELECT CASE G_Code WHEN 'P1' THEN false END $$"));
        SetCompanyOption(&TCompanyOptions::ActionOnIllegalCreadit, QStringLiteral("S"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(f->cxGrid1, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(script.Texts(), QStringList{kMsgFactorCreditStop});
        }
        SetCompanyOption(&TCompanyOptions::ActionOnIllegalCreadit, QStringLiteral("A"));
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            key(f->cxGrid1, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(script.Texts(), QStringList{kMsgFactorCreditAsk});
        }
        QCOMPARE(issued(), 3);
        f->GuyCodeTarafHesab = QStringLiteral("P9");
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Answer(mrOk);
            key(f->cxGrid1, Qt::Key_S, Qt::ControlModifier);
            QTest::qWait(0);
            QCOMPARE(script.Texts().value(0), kMsgFactorCreditUnknown);
        }
        QCOMPARE(issued(), 4);
        exec(QStringLiteral("DROP FUNCTION dbo.G_HaveCredit(text, timestamp, dbo.money4); "
                            "ALTER FUNCTION dbo.G_HaveCredit_real(text, timestamp, dbo.money4) RENAME TO G_HaveCredit"));

        // A draft source (set as the loaders set it): marked converted into the invoice,
        // or deleted when asked.
        const auto draft = [this] {
            const int doc = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
            exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '101', '12345', 1, 1000)")
                     .arg(doc));
            return value(QStringLiteral("SELECT NuDraft FROM dbo.Sabte_Draft(0, %1, '0', '1')").arg(doc)).toInt();
        };
        f->EdTarikh->SetDate(DateToFarsiStr(QDate::currentDate()));
        for (const bool remove : {false, true}) {
            QTest::qWait(0);
            const int source = draft();
            f->Source_Kind = TSourceKind::SK_Draft;
            f->Source_NU = source;
            f->Del_SourceAfterSave = remove;
            const int nu = f->Edit1->text().toInt();
            type(f, QStringLiteral("12345#1"));
            {
                qxtest::DialogScript script;
                script.Answer(mrOk);
                key(f->cxGrid1, Qt::Key_S, Qt::ControlModifier);
                QTest::qWait(0);
            }
            QCOMPARE(value(QStringLiteral("SELECT coalesce((SELECT NextStatusKind || ':' || NuLastStatus FROM dbo.H_Draft "
                                          "WHERE D_Kind = 0 AND NuDraft = %1), 'gone')")
                               .arg(source))
                         .toString(),
                     remove ? QStringLiteral("gone") : QStringLiteral("FO:") + QString::number(nu));
            QCOMPARE(f->Source_Kind, TSourceKind::SK_GeneralFactor);
        }
        exec(QStringLiteral("DELETE FROM dbo.H_Draft"));

        // Goods short under stock control: the text, the question, the list; the short
        // goods it gives are drawn apart when its colour box was ticked.
        qxtest::Kept<TIssueShortagePeer> list{IssueShortagePeer()};
        IssueShortagePeer() = [](QWidget*, const TIssueShortage& shortage, int) {
            QVERIFY(shortage.colourBox);
            shortage.answered({.ok = true, .changeColour = true, .goods = {{QStringLiteral("101"), QStringLiteral("12345")}}});
        };
        exec(QStringLiteral("UPDATE dbo.AnbarID SET CtrlMojodi = true"));
        QTest::qWait(0);
        type(f, QStringLiteral("12345#500"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Answer(mrYes);
            key(f->cxGrid1, Qt::Key_S, Qt::ControlModifier);
            QTest::qWait(0);
            QVERIFY2(script.Texts() == (QStringList{QStringLiteral("برخي از کالاهاي به مقدار کافي موجودي ندارند"), kMsgIssueAskShortage}),
                     qPrintable(script.Texts().join(u'|')));
        }
        QVERIFY(f->CheckItemColor);
        QCOMPARE(f->ShortGoods, (QList<QPair<QString, QString>>{{QStringLiteral("101"), QStringLiteral("12345")}}));
        exec(QStringLiteral("UPDATE dbo.AnbarID SET CtrlMojodi = false; UPDATE dbo.Options SET Collaps = NULL"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckVoucherBalance()")).toInt(), 0);
    }
    // Issue and print (Ctrl+P): the sale is issued into a new voucher and previewed on our
    // template with its number, party, goods and payable, the print counter rises; with the
    // print kind "both" the invoice and then its dispatch note are previewed, each modal.
    void issueAndPrint()
    {
        qxtest::Kept<QString> party{account};
        account = QStringLiteral("10100001");
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = true"));
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        const auto counter = [this](int nu) {
            return value(QStringLiteral("SELECT Fo_PrintNU FROM dbo.H_FO WHERE NuFO = %1").arg(nu)).toInt();
        };
        QStringList previews;
        const auto preview = [&](QDialog& d) {
            QStringList texts;
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.text;
            previews << texts.join(u'|');
            if (!rep.Prepared().pages.isEmpty())
                report::RenderPageImage(rep.Prepared().pages.first(), 96)
                    .save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("invoice-page-%1.png").arg(previews.size())));
            d.done(mrCancel);
        };
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QTest::qWait(0);
        const int first = f->Edit1->text().toInt();
        type(f, QStringLiteral("12345#3"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Do(preview);
            key(f->cxGrid1, Qt::Key_P, Qt::ControlModifier);
            QTest::qWait(0);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(script.PendingAnswers(), 0);
            QVERIFY2(script.Texts().value(0).startsWith(kMsgFactorIssued + QString::number(first)), qPrintable(w->log()));
        }
        QCOMPARE(previews.size(), 1);
        for (const QString& part : {QStringLiteral("فاکتور فروش"), QStringLiteral("شماره : ") + QString::number(first),
                                    QStringLiteral("(10100001)"), QStringLiteral("پيچ"), QStringLiteral("3,000"),
                                    QStringLiteral("مانده حساب : ")})
            QVERIFY2(previews.first().contains(part), qPrintable(part + u'\n' + previews.first()));
        QCOMPARE(counter(first), 1);

        // Shift+P, the options dialog: both, without the balance; the invoice, then its
        // dispatch note with its number.
        QTest::qWait(0);
        type(f, QStringLiteral("G2#2"));
        previews.clear();
        const auto options = [](bool* barcodeShown, QString* kind, bool* summary, bool ok) {
            return [=](QDialog& d) {
                auto& o = dynamic_cast<TFFactorPrintOption&>(d);
                // The dialog, to be looked at.
                o.grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("print-options.png")));
                *barcodeShown = o.CHK_BarcodePrint->isVisibleTo(&o);
                *kind = o.RG_PrintKind->Value().toString();
                *summary = o.CHK_Print_Summery->isChecked();
                o.RG_PrintKind->SetItemIndex(2);
                o.CHK_Print_Summery->setChecked(false);
                QTest::mouseClick(ok ? o.B_Ok : o.B_Cancel, Qt::LeftButton);
            };
        };
        bool barcodeShown = true, summary = false;
        QString kind;
        {
            qxtest::DialogScript script;
            script.Do(options(&barcodeShown, &kind, &summary, true)).Answer(mrOk).Do(preview).Do(preview);
            key(f->cxGrid1, Qt::Key_P, Qt::ShiftModifier);
            QTest::qWait(0);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(script.PendingAnswers(), 0);
        }
        QCOMPARE(previews.size(), 2);
        QVERIFY(previews.value(0).contains(QStringLiteral("مهره")));
        QVERIFY(!previews.value(0).contains(QStringLiteral("مانده حساب")));
        const QString note = value(QStringLiteral("SELECT g.NuGhabz FROM dbo.H_FO f JOIN dbo.H_Ghabz g ON g.Id_Ghabz = f.Id_Ghabz "
                                                  "WHERE f.NuFO = %1").arg(first + 1)).toString();
        QVERIFY2(previews.value(1).contains(QStringLiteral("حواله کالا از انبار")), qPrintable(previews.value(1)));
        QVERIFY2(previews.value(1).contains(QStringLiteral("شماره : ") + note), qPrintable(previews.value(1)));
        QVERIFY(previews.value(1).contains(QStringLiteral("مهره")));
        QCOMPARE(counter(first + 1), 1);
        QCOMPARE(kind, QStringLiteral("Factor"));
        QVERIFY(summary);
        QVERIFY(!barcodeShown);   // a purchase's only
        // A new invoice starts from the default options again; the dialog shows the values
        // chosen last time, and its Cancel issues nothing.
        QVERIFY(!f->PrintOption.HavePrintOption);
        QVERIFY(f->PrintOption.DoPrintSummery);
        QTest::qWait(0);
        type(f, QStringLiteral("G2#1"));
        {
            qxtest::DialogScript script;
            script.Do(options(&barcodeShown, &kind, &summary, false));
            key(f->cxGrid1, Qt::Key_P, Qt::ShiftModifier);
            QTest::qWait(0);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        }
        QCOMPARE(kind, QStringLiteral("Both"));
        QVERIFY(!summary);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_FO WHERE NuFO = %1").arg(first + 2)).toInt(), 0);

        // Shift+Alt+S: issued and printed for the fax dialog.
        QString faxClass;
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Do([&](QDialog& d) {
                faxClass = QString::fromLatin1(d.metaObject()->className());
                d.done(mrCancel);
            });
            key(f->cxGrid1, Qt::Key_S, Qt::ShiftModifier | Qt::AltModifier);
            QTest::qWait(0);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(script.PendingAnswers(), 0);
        }
        QCOMPARE(faxClass, QStringLiteral("TFSendFax"));
        QCOMPARE(counter(first + 2), 1);
        QVERIFY(!f->SendFax);
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = NULL"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckVoucherBalance()")).toInt(), 0);
    }

    // The kind label's menu: the other three kinds; without the target's "new" right the
    // refusal; a switch to a return deletes the award lines and zeroes the line discounts
    // with its notice, then tells to check the prices; the kind's caption, number and
    // commands follow.
    void kindSwitching()
    {
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QVERIFY(!f->N2->isVisible() && f->N1->isVisible() && f->N3->isVisible() && f->N4->isVisible());
        exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price, Takhfif, K_Kind) VALUES "
                            "(%1, '101', '12345', 2, 1000, 150, 'F'), (%1, '101', 'G2', 1, 0, 0, 'A')")
                 .arg(f->TmpFaktorID));
        const auto lines = [&] {
            return value(QStringLiteral("SELECT string_agg(K_Code || ' ' || K_Kind || ' ' || trim_scale(Takhfif)::text, '; ' "
                                        "ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1")
                             .arg(f->TmpFaktorID))
                .toString();
        };
        invoice_kind::Rights(TInvoiceKind::Purchase, UserAccess) = AccessToAmaliat();
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            f->N1->trigger();
            QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        }
        QCOMPARE(int(f->Kind()), int(TInvoiceKind::Sale));
        invoice_kind::Rights(TInvoiceKind::Purchase, UserAccess) = AccessToAmaliat::All();
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Answer(mrOk);
            f->N4->trigger();
            QCOMPARE(script.Texts(),
                     (QStringList{QStringLiteral("کاربر گرامي ، توجه داشته باشيد که در فاکتورهاي برگشتي تخفيف بر روي کالا "
                                                 "وجود ندارد. پس در قيمت کالاها دقت نمائيد"),
                                  QStringLiteral("کاربر گرامي ، با توجه به تغيير ماهيت فاکتور ، از صحيح بودن قيمت کالاها "
                                                 "اطمينان حاصل کنيد.\r\n")}));
        }
        QCOMPARE(int(f->Kind()), int(TInvoiceKind::SaleReturn));
        QCOMPARE(lines(), QStringLiteral("12345 F 0"));
        QCOMPARE(f->windowTitle(), QStringLiteral("ثبت و صدور فاکتور برگشت از فروش"));
        QCOMPARE(f->Label50->text(), QStringLiteral("ف.برگشت از فروش"));
        QCOMPARE(f->Edit1->text(), QStringLiteral("1"));
        QVERIFY(f->N2->isVisible() && !f->N4->isVisible());
        QVERIFY(!f->N14->isVisible() && !f->N23->isVisible() && !f->N31->isVisible());
        QCOMPARE(f->N22->text(), QStringLiteral("فراخواني اطلاعات فاکتور از رسيد هاي ثبت شده"));
        QCOMPARE(f->HelpContext, 161014);
        // Back to a sale: the price notice with the profit's.
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            f->N2->trigger();
            QCOMPARE(script.Texts().size(), 1);
            QVERIFY(script.Texts().first().endsWith(QStringLiteral("سود ذيل فاکتور محاسبه نگرديده است")));
        }
        QCOMPARE(int(f->Kind()), int(TInvoiceKind::Sale));
        QVERIFY(f->N14->isVisible() && f->N23->isVisible() && f->N31->isVisible());
        QCOMPARE(f->N22->text(), QStringLiteral("فراخواني اطلاعات فاکتور از حواله هاي ثبت شده"));
    }

    // The guarantor of the invoice's party in its dialog; empty without one. The return
    // button has the focus; Ctrl+S leaves the dialog open; Esc, Enter on the return button
    // and its click close it.
    void guarantor()
    {
        exec(QStringLiteral("INSERT INTO dbo.Guys (Guy_Code, G_Name, GurantName, GurantTel, GurantMobile, GurantAddr, GurantDesc) "
                            "VALUES ('P9', 'شرکت نمونه', 'حسن', '021-1', '0912', 'تهران', 'برادر')"));
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QString seen;
        int result = -1;
        qxtest::DialogScript script;
        const auto read = [&](void (*close)(QDialog&, QPushButton*)) {
            return [&, close](QDialog& d) {
                // The dialog is the window the keys go to (not the form's own Esc and Ctrl+S).
                QApplication::setActiveWindow(&d);
                const auto line = [&](const char* name) {
                    auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(name));
                    return e ? e->text() + (e->isReadOnly() ? QString() : QStringLiteral("(editable)")) : QStringLiteral("?");
                };
                auto* desc = d.findChild<QPlainTextEdit*>(QStringLiteral("GDesc"));
                auto* back = d.findChild<QPushButton*>(QStringLiteral("B_Cancel"));
                QVERIFY(desc && back && desc->isReadOnly());
                seen = d.windowTitle() + u'|' + line("GName") + u'|' + line("GTel") + u'|' + line("GMobile") + u'|' +
                       line("GAddr") + u'|' + desc->toPlainText() + u'|' + back->text();
                QCOMPARE(d.focusWidget(), back);
                QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
                QVERIFY(d.isVisible());
                close(d, back);
                QVERIFY(!d.isVisible());
                result = d.result();
            };
        };
        f->GuyCodeTarafHesab.clear();
        f->NameTarafHesab.clear();
        f->Label12->clear();
        script.Do(read([](QDialog& d, QPushButton*) { QTest::keyClick(&d, Qt::Key_Escape); }));
        f->N8->trigger();
        QCOMPARE(seen, QStringLiteral("مشخصات ضامن -||||||بازگشت   Esc"));
        QCOMPARE(result, int(mrAbort));
        f->GuyCodeTarafHesab = QStringLiteral("P9");
        f->NameTarafHesab = QStringLiteral("شرکت نمونه");
        f->Label12->clear();
        script.Do(read([](QDialog&, QPushButton* back) { QTest::keyClick(back, Qt::Key_Return); }));
        f->N8->trigger();
        QCOMPARE(seen, QStringLiteral("مشخصات ضامن -شرکت نمونه|حسن|021-1|0912|تهران|برادر|بازگشت   Esc"));
        script.Do(read([](QDialog& d, QPushButton* back) {
            qxtest::SaveScreenshot(d, QStringLiteral("factor_guarantor"));
            QTest::mouseClick(back, Qt::LeftButton);
        }));
        f->N8->trigger();
        QCOMPARE(seen, QStringLiteral("مشخصات ضامن -شرکت نمونه|حسن|021-1|0912|تهران|برادر|بازگشت   Esc"));
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The party's balance after the invoice, the profit view ("*"), the goods' due-date
    // averaging (N9), the party summary (N7) and a goods line's stock (a double click): each
    // through the real form, the later subsystems' screens through a stand-in opener.
    void viewsOfThePartyAndTheGoods()
    {
        qxtest::RecordingOpener opener;
        qxtest::Kept<TDueDateAveragingFn> peer{DueDateAveragingPeer()};
        qxtest::Kept<QString> profitName{&TCompanyOptions::Profit_Label_Name};
        party = QStringLiteral("P2");   // owed 3,000
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QTest::qWait(0);
        QCOMPARE(f->Tashkhis->text() + u' ' + f->L_SH_MANDE->text(), QStringLiteral("بس 3,000"));
        // Payable 1,000 with a creditor balance of 3,000: 2,000 "بس"; 3,000: nothing left.
        type(f, QStringLiteral("12345#1"));
        QCOMPARE(f->Mandeh, Currency(2000));
        QCOMPARE(f->last_Tashkhis, kMarkCreditor);
        type(f, QStringLiteral("12345#2"));
        QCOMPARE(f->Mandeh, Currency());
        QCOMPARE(f->last_Tashkhis, QStringLiteral(" "));
        type(f, QStringLiteral("12345#2"));
        QCOMPARE(f->Mandeh, Currency(2000));
        QCOMPARE(f->last_Tashkhis, kMarkDebtor);

        // The profit: the lines' 700 less the invoice's own discount of 100.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Profit = 700, Takhfif = 50 WHERE Id = %1").arg(f->TmpFaktorID));
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Un_Takhfif = 100 WHERE Id = %1").arg(f->TmpFaktorID));
        f->AssighHeadTemp();
        QCOMPARE(f->FProfit, Currency(700));
        QCOMPARE(f->Profit, Currency(600));
        UserAccess.User_CanSeeProfit_InFo = false;
        f->cxGrid1->setFocus();
        key(f->cxGrid1, Qt::Key_Asterisk);
        UserAccess.User_CanSeeProfit_InFo = true;
        SetCompanyOption(&TCompanyOptions::Profit_Label_Name, QStringLiteral("بهره"));
        {
            qxtest::DialogScript script;
            QString seen;
            script.Do([&](QDialog& d) {
                auto& v = static_cast<TFInvoiceProfit&>(d);
                seen = v.windowTitle() + u'|' + v.Label52->text() + v.Profit->text() + u'|' + v.Label50->text() +
                       v.F_Profit->text() + u'|' + v.F_Mandeh->text() + v.last_Tashkhis->text();
                d.reject();
            });
            key(f->cxGrid1, Qt::Key_Asterisk);
            QCOMPARE(seen, QStringLiteral("مشاهده سود و زيان|بهره:600|ن.بهره:700|1,850بد"));
        }

        // N9: the goods with a sale period of 30 days a row 30 days after the invoice's date,
        // the others cash.
        exec(QStringLiteral("UPDATE dbo.KalaId SET K_SalePeriod = 30 WHERE K_Code = 'G2'"));
        type(f, QStringLiteral("G2#2"));
        TDueDateAveraging seen;
        int calls = 0;
        DueDateAveragingPeer() = [&](QWidget*, const TDueDateAveraging& c) {
            seen = c;
            ++calls;
        };
        f->EdTarikh->SetDate(QStringLiteral("1403/12/15"));
        f->N9->trigger();
        exec(QStringLiteral("UPDATE dbo.KalaId SET K_SalePeriod = 0"));
        QCOMPARE(calls, 1);
        QCOMPARE(seen.page, TDueAveragingPage::Goods);
        QCOMPARE(seen.rows.size(), 1);
        QCOMPARE(seen.rows.value(0).date, DateToFarsiStr(FarsiStrToDate(QStringLiteral("1403/12/15")).addDays(30)));
        QCOMPARE(seen.rows.value(0).amount, Currency(1000));
        QCOMPARE(seen.rows.value(0).name, QStringLiteral("مهره"));
        QCOMPARE(seen.cashGoods, Currency(5000));
        QCOMPARE(seen.creditGoods, Currency(1000));

        auto inPlace = std::make_unique<qxtest::OpenerInPlace>(&opener);
        // N7: the party's status page with its code, name, account and credit.
        qxtest::Kept<TStatusPopupPeer> popup{StatusPopupPeer()};
        QStringList statuses;
        StatusPopupPeer().party = [&](QWidget*, const TPartyStatus& p) {
            statuses << p.code + u'|' + p.name + u'|' + p.account + u'|' + p.credit;
        };
        f->N7->trigger();
        QCOMPARE(statuses, QStringList{QStringLiteral("P2|فروشگاه دوم|") + account + u'|'});
        // A plain account is refused; without a party the message, then the picker.
        f->CodeTarafHesabType = CT_Type::Ct_AccCode;
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            f->N7->trigger();
            QCOMPARE(script.Texts(), QStringList{kMsgFactorOnlyParties});
        }
        f->CodeTarafHesabType = CT_Type::Ct_GuyCode;
        f->GuyCodeTarafHesab.clear();
        const int pickedBefore = picked;
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Answer(mrNo);
            f->N7->trigger();
            QCOMPARE(script.Texts().value(0), kMsgFactorNoParty);
        }
        QCOMPARE(picked, pickedBefore + 1);
        QCOMPARE(statuses.size(), 1);
        QCOMPARE(opener.runs.size(), 0);

        // A double click on a goods line: without FR_Anbar the no-access text, with it the
        // stock report on the line's goods.
        const QModelIndex cell = f->cxGrid1->model()->index(1, 2);
        QTest::mouseClick(f->cxGrid1->viewport(), Qt::LeftButton, {}, f->cxGrid1->visualRect(cell).center());
        UserAccess.FR_Anbar = false;
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::mouseDClick(f->cxGrid1->viewport(), Qt::LeftButton, {}, f->cxGrid1->visualRect(cell).center());
            QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        }
        QCOMPARE(opener.runs.size(), 0);
        UserAccess.FR_Anbar = true;
        QTest::mouseDClick(f->cxGrid1->viewport(), Qt::LeftButton, {}, f->cxGrid1->visualRect(cell).center());
        QCOMPARE(opener.runs.size(), 1);
        QCOMPARE(opener.runs.last().formClass, QStringLiteral("TFRepKala"));
        QCOMPARE(opener.runs.last().steps.front().value.toString(), QStringLiteral("G2"));
        QCOMPARE(opener.runs.last().steps.back().target, QStringLiteral("CreateReport"));
        f->cxGrid1->setFocus();
        key(f->cxGrid1, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(opener.runs.size(), 2);
        // With the main window's dispatcher and no stock report registered, nothing opens.
        inPlace.reset();
        QTest::mouseDClick(f->cxGrid1->viewport(), Qt::LeftButton, {}, f->cxGrid1->visualRect(cell).center());
        QVERIFY(!actions->FindMdiChild(QStringLiteral("FRepKala")));

        // Every line gone: no balance after the invoice is kept.
        exec(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = %1; UPDATE dbo.TmpHFactor SET Un_Takhfif = 0 WHERE Id = %1")
                 .arg(f->TmpFaktorID));
        f->AssighHeadTemp();
        QCOMPARE(f->Mandeh, Currency());
        QCOMPARE(f->last_Tashkhis, QString());

        // The reminder of the party: a double click on its name shows the balloon.
        f->DescGuy = QStringLiteral("فقط نقدي");
        QTest::mouseDClick(f->Label12, Qt::LeftButton);
        QVERIFY(f->FactorAssist);
        QCOMPARE(f->FactorAssist->Title() + u'|' + f->FactorAssist->Text(), QStringLiteral("يادآوري :|فقط نقدي"));
        f->FactorAssist->hide();
    }

    // The description completes itself from the kind's stored descriptions as it is typed
    // (not while deleting); the deliverer and receiver from the picker on all parties (F2),
    // nothing suitable emptying the box; Enter from them to the notes and on; the bottom
    // tabs focus their boxes.
    void descriptionAids()
    {
        exec(QStringLiteral("DELETE FROM dbo.Defined_Value WHERE Kind = 6; "
                            "INSERT INTO dbo.Defined_Value (Num, Note, Kind, Typ) VALUES "
                            "(2, 'تحويل فوري', 6, 2), (1, 'تحويل در محل', 6, 2), (3, 'تحويل انبار', 6, 1)"));
        auto dm2 = std::make_unique<TFDM2>();
        qxtest::Kept<TFDM2*> keptDm2{FDM2};
        FDM2 = dm2.get();
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QTest::qWait(0);
        f->cxTextEdit2->setFocus();
        const auto typeText = [](QWidget* to, const QString& text) {
            for (QChar c : text)
                QTest::sendKeyEvent(QTest::Click, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        typeText(f->cxTextEdit2, QStringLiteral("تحو"));
        QCOMPARE(f->cxTextEdit2->text() + u'|' + f->cxTextEdit2->selectedText(), QStringLiteral("تحويل در محل|يل در محل"));
        QTest::keyClick(f->cxTextEdit2, Qt::Key_Backspace);
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("تحو"));
        typeText(f->cxTextEdit2, QStringLiteral("يل ف"));
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("تحويل فوري"));
        // Insert with a number: the stored description of that number; one none has stays.
        for (const auto& [typed, shown] : {std::pair{u"1", u"تحويل در محل"}, std::pair{u"9", u"9"}}) {
            f->cxTextEdit2->setText(QString::fromUtf16(typed));
            key(f->cxTextEdit2, Qt::Key_Insert);
            QCOMPARE(f->cxTextEdit2->text(), QString::fromUtf16(shown));
        }

        Pages(f, f->Tb_Detail);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cxDesc));
        f->CX_Ranande->setFocus();
        key(f->CX_Ranande, Qt::Key_F2);
        QCOMPARE(lastOpen.kindIndex, 2);
        QCOMPARE(f->CX_Ranande->text(), QStringLiteral("شرکت نمونه"));
        {
            qxtest::Kept<TSelectTarafHesabFn> kept{SelectTarafHesabPeer()};
            SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
                return TTarafHesabValue{};
            };
            f->CX_Anbar->setText(QStringLiteral("حسن"));
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("B_Anbar")), Qt::LeftButton);
            QCOMPARE(script.Texts(), QStringList{kMsgFactorNoSuitableParty});
            QCOMPARE(f->CX_Anbar->text(), QString());
        }
        f->CX_Ranande->setFocus();
        key(f->CX_Ranande, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->CX_Anbar));
        key(f->CX_Anbar, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cxDesc));
        key(f->cxDesc, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->P_Driver->isHidden() ? static_cast<QWidget*>(f->cxTextEdit1)
                                                                       : static_cast<QWidget*>(f->cxLookupDrivery));
        Pages(f, f->Tb_Search);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cxTextEdit1));
    }

    // The walk-in buyer into the phone book through the contact dialog: Insert in its boxes
    // or the button; the dialog's own checks refuse first; New_Tele's 1, -1 and -2 each with
    // its text; Cancel writes nothing.
    void walkInPhoneBook()
    {
        qxtest::Kept<QString> walkIn{&TCompanyOptions::Def_G_Code};
        SetCompanyOption(&TCompanyOptions::Def_G_Code, QStringLiteral("P1"));
        exec(QStringLiteral("DELETE FROM dbo.Telephone; DELETE FROM dbo.Defined_Value WHERE Kind = 14; "
                            "INSERT INTO dbo.Defined_Value (Num, Note, Kind) VALUES (1, 'بنکدار', 14), (2, 'خرده فروش', 14)"));
        RegisterPhoneBookScreens();
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QTest::qWait(0);
        QVERIFY(!f->P_Address->isHidden() && f->B_PhoneBook->isVisibleTo(f));
        f->E_WalkInName->setText(QStringLiteral("مريم"));
        f->E_WalkInTel->setText(QStringLiteral("09121234567"));
        f->cxTextEdit3->setText(QStringLiteral("تهران، خيابان اول"));
        QString seen;
        const auto fill = [&](const QString& tel1, const QString& mail) {
            return [&, tel1, mail](QDialog& d) {
                auto& t = static_cast<TFTelPhone_NE&>(d);
                seen = t.windowTitle() + u'|' + t.E_Name->text() + u'|' + t.E_Mobile->text() + u'|' + t.E_CompanyAdd->text() +
                       u'|' + t.C_Title->currentText();
                t.E_Tel1->setText(tel1);
                t.E_Mail->setText(mail);
                QTest::mouseClick(t.B_Ok, Qt::LeftButton);
                if (d.result() != QDialog::Accepted) {
                    t.E_Tel1->setText(QStringLiteral("021-100"));
                    t.E_Mail->clear();
                    QTest::mouseClick(t.B_Ok, Qt::LeftButton);
                }
            };
        };
        const auto count = [&] { return value(QStringLiteral("SELECT count(*) FROM dbo.Telephone")).toInt(); };
        {
            // No telephone: refused by the dialog; then saved.
            qxtest::DialogScript script;
            script.Do(fill(QString(), QString())).Answer(mrOk).Answer(mrOk);
            f->E_WalkInName->setFocus();
            key(f->E_WalkInName, Qt::Key_Insert);
            QCOMPARE(seen, QStringLiteral("ايجاد شخص جديد|مريم|09121234567|تهران، خيابان اول|بنکدار"));
            QCOMPARE(factortest::Messages(script),
                     (QStringList{QStringLiteral("تلفن را وارد کنيد"), QStringLiteral("شخص جديد به درستي ايجاد شد")}));
        }
        QCOMPARE(value(QStringLiteral("SELECT Name || '|' || Tel_1 || '|' || Mobile || '|' || Company_Add || '|' || Title || '|' || "
                                      "coalesce(Mail, '-') || coalesce(BierthDate::text, '-') FROM dbo.Telephone"))
                     .toString(),
                 QStringLiteral("مريم|021-100|09121234567|تهران، خيابان اول|بنکدار|--"));
        {
            // The same name and mobile: the dialog refuses; Cancel writes nothing.
            qxtest::DialogScript script;
            script.Do([](QDialog& d) {
                      auto& t = static_cast<TFTelPhone_NE&>(d);
                      t.E_Tel1->setText(QStringLiteral("021-200"));
                      QTest::mouseClick(t.B_Ok, Qt::LeftButton);
                      QTest::mouseClick(t.B_Cancel, Qt::LeftButton);
                  })
                .Answer(mrOk);
            QTest::mouseClick(f->B_PhoneBook, Qt::LeftButton);
            QCOMPARE(factortest::Messages(script),
                     QStringList{QStringLiteral("نام شخص وارد شده تکراري مي باشد.لطفا دوباره وارد نمائيد.")});
        }
        QCOMPARE(count(), 1);
        {
            // Another name with the same mobile: the phone book's -2.
            f->E_WalkInName->setText(QStringLiteral("زهرا"));
            qxtest::DialogScript script;
            script.Do(fill(QStringLiteral("021-300"), QString())).Answer(mrOk);
            f->cxTextEdit3->setFocus();
            key(f->cxTextEdit3, Qt::Key_Insert);
            QCOMPARE(factortest::Messages(script), QStringList{kMsgPhoneBookMobileExists});
        }
        {
            // -1 (the name and telephone there already, another workstation meanwhile).
            exec(QStringLiteral("ALTER FUNCTION dbo.New_Tele RENAME TO New_Tele_real; "
                                "CREATE FUNCTION dbo.New_Tele(Name text, BierthDate date, Tel_1 text, Tel_2 text, Mobile text, "
                                "fax text, Site text, Mail text, Company text, Title text, Job_Title text, Tel_Comany text, "
                                "Company_Add text, Tel_Home text, Home_Add text, Note text, Guys_Code text) RETURNS integer "
                                "LANGUAGE sql AS 'SELECT -1'"));
            auto back = qScopeGuard([&] {
                exec(QStringLiteral("DROP FUNCTION dbo.New_Tele(text, date, text, text, text, text, text, text, text, text, text, "
                                    "text, text, text, text, text, text); ALTER FUNCTION dbo.New_Tele_real RENAME TO New_Tele"));
            });
            f->E_WalkInTel->setText(QStringLiteral("09350000000"));
            qxtest::DialogScript script;
            script.Do(fill(QStringLiteral("021-400"), QString())).Answer(mrOk);
            f->E_WalkInTel->setFocus();
            key(f->E_WalkInTel, Qt::Key_Insert);
            QCOMPARE(factortest::Messages(script), QStringList{kMsgPhoneBookFailed});
        }
        QCOMPARE(count(), 1);
    }

    // The kind choosers of FactorSelect and EditSelect: their headings and buttons; a digit
    // anywhere in the chooser focuses its button and runs its action (the proforma's,
    // not defined here, does nothing); other keys nothing; Esc frees it.
    void kindChoosers()
    {
        for (const TMainActionRow& row : MainActionRows())
            if (QByteArray(row.name) == "FactorSelect" || QByteArray(row.name) == "EditSelect")
                actions->Add(MainActionDef(row));
        TScreenOpener* before = ScreenOpener();
        SetScreenOpener(actions.get());
        const auto chooser = [&](const char* action) {
            actions->Execute(QString::fromLatin1(action));
            return qobject_cast<TFSelectFactorKind*>(actions->LastScreen());
        };
        QPointer<TFSelectFactorKind> c = chooser("FactorSelect");
        QVERIFY(c);
        QCOMPARE(c->objectName(), QStringLiteral("FSelect_Factor"));
        QCOMPARE(c->Label1->text(), QStringLiteral("ثبت فاکتــــــــــــــــــــــور"));
        QStringList captions;
        for (QPushButton* b : c->Button)
            captions << b->text();
        QCOMPARE(captions, (QStringList{QStringLiteral(" فاکتور خريد = 1"), QStringLiteral(" فاکتور فروش = 2"),
                                        QStringLiteral(" فاکتور برگشت از خريد = 3"),
                                        QStringLiteral("فاکتور برگشت از فروش = 4"), QStringLiteral("پيش فاکتور فروش = 5")}));
        QCOMPARE(c->Actions(), (QStringList{QStringLiteral("NewF_KH"), QStringLiteral("NewF_FO"), QStringLiteral("NewF_BKH"),
                                            QStringLiteral("NewF_BFO"), QStringLiteral("New_PishFactorForosh")}));
        c->Button[0]->setFocus();
        QTest::keyClick(c->Button[0], Qt::Key_A);
        QTest::keyClick(c->Button[0], Qt::Key_5);
        QCOMPARE(actions->FindMdiChild(QStringLiteral("FFactor")), nullptr);
        QCOMPARE(c->focusWidget(), c->Button[4]);
        QTest::keyClick(c->Button[4], Qt::Key_4);
        QMdiSubWindow* sw = actions->FindMdiChild(QStringLiteral("FFactor"));
        QVERIFY(sw);
        QCOMPARE(int(qobject_cast<TFFactor*>(sw->widget())->Kind()), int(TInvoiceKind::SaleReturn));
        QVERIFY(c);
        QCOMPARE(c->focusWidget(), c->Button[3]);
        QTest::keyClick(c->Button[3], Qt::Key_Escape);
        QTest::qWait(0);
        QVERIFY(c.isNull());

        c = chooser("EditSelect");
        QVERIFY(c);
        QCOMPARE(c->objectName(), QStringLiteral("FSelect_NEFactor"));
        QCOMPARE(c->Label1->text(), QStringLiteral("مشاهده و اصلاح  فاکتــــــــــــــــــــــور"));
        QCOMPARE(c->Actions(), (QStringList{QStringLiteral("ViewF_KH"), QStringLiteral("ViewF_FO"), QStringLiteral("ViewF_BKH"),
                                            QStringLiteral("ViewF_BFO"), QStringLiteral("Delete_F_Draft")}));
        c->parentWidget()->close();   // the close box
        QTest::qWait(0);
        QVERIFY(c.isNull());
        SetScreenOpener(before);
    }
};

QX_TEST_CLASS(TstFactor)
#include "tst_factor.moc"
