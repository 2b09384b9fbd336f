// The retail discount rule screens against the real server, driven by clicks and keys: the
// two layouts by the installation's kind, the editor's checks in order (each text and the
// box it leaves the focus on), new, edit and delete with the rows they write, the goods
// picker over the editor's list (ticked and all added, remove-all under the right filter,
// cancel keeping the list, the user's goods only), the priority arrows, the refusals and
// the branch installation, the print on the shipped template.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "goods/prices/UGoodsFilter.h"
#include "ravudu/URavuduDiscount.h"
#include "ravudu/URavuduDiscount_NE.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kRefusal = u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد"_s;
const QString kSaved = u"ثبت تخفيفات كالا با موفقيت انجام شد."_s;
const QString kEdited = u"اصلاج تخفيفات كالا با موفقيت انجام شد."_s;

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QApplication::setActiveWindow(w->window());
    w->setFocus();
    QTest::keyClick(w, Qt::Key(key), mods);
}
// Types a text as key events carrying it (Persian letters have no key of their own).
void type(QWidget* w, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
QString solar(QDate d) { return DateToFarsiStr(d); }

TFRavuduDiscount_NE& editor(QDialog& d)
{
    auto* p = qobject_cast<TFRavuduDiscount_NE*>(&d);
    Q_ASSERT(p);
    return *p;
}
TFRavuduDiscountKala& picker(QDialog& d)
{
    auto* p = qobject_cast<TFRavuduDiscountKala*>(&d);
    Q_ASSERT(p);
    return *p;
}
// The codes a list shows, in code order.
QStringList codesOf(db::DataSet& ds)
{
    QStringList out;
    for (int r = 0; r < ds.ViewRowCount(); ++r)
        out << ds.ViewValue(r, ds.FieldByName(u"K_Code").Index()).toString();
    out.sort();
    return out;
}
// Ticks the left list's rows of the codes by a click on their tick cell.
void tick(TFRavuduDiscountKala& p, const QStringList& codes)
{
    for (int r = 0; r < p.MsKala.ViewRowCount(); ++r) {
        if (!codes.contains(p.MsKala.ViewValue(r, p.MsKala.FieldByName(u"K_Code").Index()).toString()))
            continue;
        p.MsKala.MoveToViewRow(r);
        p.MsKala.Edit();
        p.MsKala.FieldByName(u"Sel").SetValue(true);
        p.MsKala.Post();
    }
}
// The amount panel: the kind by its item, the value typed, confirmed by its button.
void amount(TFRavuduDiscountKala& p, const QString& kind, const QString& value)
{
    p.Cb_Kind->setCurrentIndex(p.Cb_Kind->findText(kind));
    p.E_Amount->setFocus();
    QTest::keyClicks(p.E_Amount, value);
    click(p.B_AmountOk);
}

}  // namespace

class TstDiscountScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    QPointer<TFRavuduDiscount> f;

    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    void clear() { w->year(u"DELETE FROM dbo.RavuduDiscount_H"_s); }
    void setKind(const QString& kind)
    {
        auto ini = OpenServerIniForWriting();
        ini->setValue(u"Install/RavuduKind"_s, kind);
        ini->sync();
    }
    void open(const QString& kind)
    {
        delete f;
        setKind(kind);
        f = new TFRavuduDiscount;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }
    int addRule(const QString& note, const QString& kindOfKala, QDate from, QDate to, const QString& kind,
                const TRavuduRuleGoods& goods = {})
    {
        TRavuduRuleDraft r;
        r.note = note;
        r.fromDate = from;
        r.toDate = to;
        r.kindOfKala = kindOfKala;
        r.freeKind = 0;
        r.freeQty = Currency(500);
        r.goods = goods;
        const int code = SaveRavuduRule(r, kind, &w->co());
        return code == 1 ? number(u"SELECT max(RD_ID) FROM dbo.RavuduDiscount_H WHERE Dis_Note = '%1'"_s.arg(note)) : code;
    }
    QString goodsOf(int id)
    {
        return text(u"SELECT coalesce(string_agg(RD_KCode || ':' || RD_FreeKind || ':' || RD_FreeQty::numeric(19,0), ',' ORDER BY RowID), '') "
                    "FROM dbo.RavuduDiscount_D WHERE RD_ID = %1"_s.arg(id));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(u"discountscreens"_s);
        w->LoggedIn(u"5000"_s, {"F_RavuduTakhfif", "F_PosTakhfif", "F_Kala"});
        w->year(u"INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1), ('20', 'نان', 1);"
                "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Active, K_GI) VALUES "
                "  ('G1', 'شير', true, 'I', true, '10'), ('G2', 'ماست', true, 'I', true, '10'), ('G3', 'نان بربري', true, 'I', true, '20'),"
                "  ('G4', 'نان سنگک', true, 'I', true, '20'), ('G5', 'پنير', true, 'I', true, '10'), ('G9', 'کهنه', true, 'I', false, '10')"_s);
    }
    void cleanupTestCase()
    {
        delete f;
        auto ini = OpenServerIniForWriting();
        ini->remove(u"Install/RavuduKind"_s);
        w.reset();
    }

    // The retail program's one list with its columns and the goods lines under the current
    // rule; the sale stations' two lists with their captions and header bars, the goods
    // rules by priority. Empty lists: edit and delete say so and ask nothing.
    void layouts()
    {
        clear();
        open(u"Ravudu"_s);
        QCOMPARE(f->windowTitle(), u"اعمال تخفيفات كالا"_s);
        QCOMPARE(f->PageControl->currentWidget(), f->Tb_Ravudu);
        QVERIFY(!f->InvoiceList && !f->GoodsList);
        qxtest::DialogScript script;
        script.Accept().Accept();
        click(f->RavuduList->B_Edit);
        click(f->RavuduList->B_Delete);
        QCOMPARE(script.Texts(), (QStringList{u"داده اي براي اصلاح وجود ندارد."_s, u"داده اي براي حذف وجود ندارد."_s}));

        const int inv = addRule(u"فاکتوري"_s, u"A"_s, QDate(2024, 5, 1), QDate(2024, 5, 3), u"S"_s);
        const int g1 = addRule(u"کالايي اول"_s, u"L"_s, QDate(2024, 6, 1), QDate(2024, 6, 3), u"S"_s, {{u"G1"_s, {}, Currency(50), 0}});
        const int g2 = addRule(u"کالايي دوم"_s, u"L"_s, QDate(2024, 6, 1), QDate(2024, 6, 3), u"S"_s,
                               {{u"G2"_s, {}, Currency(10), 1}, {u"G3"_s, {}, Currency(20), 0}});
        QVERIFY(inv > 0 && g1 > 0 && g2 > 0);
        f->RavuduList->RefreshList();
        QCOMPARE(qxtest::Column(f->RavuduList->MsRules, u"KindOfKala"), (QStringList{u"فاکتور"_s, u"کالا"_s, u"کالا"_s}));
        QVERIFY(f->RavuduList->MsRules.Locate(u"RD_ID", g2));
        QCOMPARE(qxtest::Column(f->RavuduList->MsLines, u"RD_KCode"), (QStringList{u"G2"_s, u"G3"_s}));
        QCOMPARE(qxtest::Column(f->RavuduList->MsLines, u"FreeKind"), (QStringList{u"درصد"_s, u"مبلغ"_s}));
        qxtest::SaveScreenshot(*f, u"discount-ravudu"_s);

        open(u"Store"_s);
        QCOMPARE(f->PageControl->currentWidget(), f->Tb_Pos);
        QCOMPARE(qxtest::Column(f->InvoiceList->MsRules, u"Dis_Note"), QStringList{u"فاکتوري"_s});
        // The newer goods rule heads the list.
        QCOMPARE(qxtest::Column(f->GoodsList->MsRules, u"Dis_Note"), (QStringList{u"کالايي دوم"_s, u"کالايي اول"_s}));
        QCOMPARE(f->InvoiceList->L_Caption->text(), u"ليست تخفيف هاي اعمال شده بر فاکتور در صندوق فروش :"_s);
        QCOMPARE(f->GoodsList->L_Caption->text(), u"ليست تخفيف هاي اعمال شده بر کالا در صندوق فروش :"_s);
        QCOMPARE(f->GoodsList->B_Delete->text(), u"F3 = حذف "_s);
        QCOMPARE(f->GoodsList->B_Edit->text(), u"F4 =  اصلاح"_s);
        QVERIFY(!f->InvoiceList->G_Lines);
        QVERIFY(f->GoodsList->ArrowButton(0, true) && f->GoodsList->ArrowButton(1, false));
        qxtest::SaveScreenshot(*f, u"discount-store"_s);
    }

    // The arrows: the top rule up and the bottom one down change nothing; the bottom one up
    // exchanges the two and the cursor stays on it.
    void priorities()
    {
        QVERIFY(f && f->Store);
        TRavuduRuleList* g = f->GoodsList;
        const QString prio = u"SELECT string_agg(Dis_Note || ':' || Dis_Priority, ',' ORDER BY RD_ID) FROM dbo.RavuduDiscount_H"_s;
        const QString before = text(prio);
        click(g->ArrowButton(0, true));
        click(g->ArrowButton(1, false));
        QCOMPARE(text(prio), before);
        click(g->ArrowButton(1, true));
        QVERIFY(text(prio) != before);
        QCOMPARE(qxtest::Column(g->MsRules, u"Dis_Note"), (QStringList{u"کالايي اول"_s, u"کالايي دوم"_s}));
        QCOMPARE(g->MsRules.FieldByName(u"Dis_Note").AsString(), u"کالايي اول"_s);
        QCOMPARE(g->MsRules.CurrentViewRow(), 0);
    }

    // The editor's checks in their order: each text and the box left with the focus; the
    // accepted cases leave the dialog with OK.
    void checks_data()
    {
        QTest::addColumn<QString>("kind");      // R or S
        QTest::addColumn<QString>("stored");    // a stored rule of May 1..10: A, L or none
        QTest::addColumn<QString>("rule");      // A or L (L with goods G5)
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("hours");     // "az-ta" or empty
        QTest::addColumn<int>("freeKind");      // -1 none, 0 amount, 1 percent
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("self");         // an edit of the stored rule
        QTest::addColumn<QString>("message");   // empty: accepted
        QTest::addColumn<QString>("focus");
        const QString may1 = solar(QDate(2024, 5, 1)), may10 = solar(QDate(2024, 5, 10)), may20 = solar(QDate(2024, 5, 20));
        const QString dates = u"بازه تاريخي وارد شده قبلا استفاده شده است."_s;
        QTest::newRow("no description") << "S" << "" << "A" << may1 << may10 << "" << 0 << "10" << "" << false
                                        << u"شرح يا توضيح مربوط به تخفيف مورد نظر را وارد نماييد."_s << "E_Note";
        QTest::newRow("from not a date") << "S" << "" << "A" << "1403/13/01" << may10 << "" << 0 << "10" << "ش" << false
                                         << u"تاريخ  اعمال را وارد نمائيد."_s << "E_FromDate";
        QTest::newRow("to not a date") << "S" << "" << "A" << may1 << "1403/02/40" << "" << 0 << "10" << "ش" << false
                                       << u"تاريخ پايان اعمال را وارد نمائيد."_s << "E_ToDate";
        QTest::newRow("from after to") << "S" << "" << "A" << may10 << may1 << "" << 0 << "10" << "ش" << false
                                       << u"تاريخ شروع اعمال از تاريخ پايان اعمال نبايد بزرگتر باشد."_s << "E_ToDate";
        QTest::newRow("S: two goods rules, same days") << "S" << "L" << "L" << may1 << may10 << "" << -1 << "" << "ش" << false
                                                       << "" << "";
        QTest::newRow("S: goods rule touching an invoice rule") << "S" << "A" << "L" << may10 << may20 << "" << -1 << "" << "ش"
                                                                << false << dates << "E_FromDate";
        QTest::newRow("R: first day on another's last") << "R" << "A" << "A" << may10 << may20 << "" << 0 << "10" << "ش" << false
                                                        << dates << "E_FromDate";
        QTest::newRow("an edit beside itself") << "R" << "A" << "A" << may1 << may20 << "" << 0 << "10" << "ش" << true << ""
                                               << "";
        QTest::newRow("no discount kind") << "S" << "" << "A" << may1 << may10 << "" << -1 << "" << "ش" << false
                                          << u"نوع تخفيف را مشخص نمائيد."_s << "Cb_FreeKind";
        QTest::newRow("an amount of 0") << "S" << "" << "A" << may1 << may10 << "" << 0 << "0" << "ش" << false
                                        << u"مقدار تخفيف را درست وارد نمائيد."_s << "E_FreeQty";
        QTest::newRow("100 percent") << "S" << "" << "A" << may1 << may10 << "" << 1 << "100" << "ش" << false << "" << "";
        QTest::newRow("100.001 percent") << "S" << "" << "A" << may1 << may10 << "" << 1 << "100.001" << "ش" << false
                                         << u"ميزان درصد نمي تواند بزرگتر از 100 باشد."_s << "E_FreeQty";
        QTest::newRow("S: hours next month beside last year's rule") << "S" << "old" << "A" << solar(QDate(2024, 6, 1))
                                                                     << solar(QDate(2024, 6, 30)) << "10:00:00-12:00:00" << 0
                                                                     << "10" << "ش" << false << "" << "";
    }
    void checks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        QFETCH(QString, rule);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, hours);
        QFETCH(int, freeKind);
        QFETCH(QString, qty);
        QFETCH(QString, note);
        QFETCH(bool, self);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        clear();
        int id = 0;
        if (stored == u"A")
            id = addRule(u"stored"_s, u"A"_s, QDate(2024, 5, 1), QDate(2024, 5, 10), kind);
        else if (stored == u"L")
            id = addRule(u"stored"_s, u"L"_s, QDate(2024, 5, 1), QDate(2024, 5, 10), kind, {{u"G1"_s, {}, Currency(5), 0}});
        else if (stored == u"old")
            id = addRule(u"old"_s, u"A"_s, QDate(2023, 5, 1), QDate(2023, 5, 30), kind);
        QVERIFY(stored.isEmpty() || id > 0);
        TFRavuduDiscount_NE d(nullptr, kind == u"S");
        if (self) {
            TRecord r;
            r.Set(u"RD_ID"_s, id);
            r.Set(u"Dis_KindOfKala"_s, u"A"_s);
            d.Load(r);
        }
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (rule == u"L") {
            press(&d, Qt::Key_L, Qt::ControlModifier);
            d.Goods = {{u"G5"_s, u"پنير"_s, Currency(7), 0}};
        }
        d.E_FromDate->SetDate(from);
        d.E_ToDate->SetDate(to);
        if (!hours.isEmpty()) {
            d.E_FromTime->setText(hours.section(u'-', 0, 0));
            d.E_ToTime->setText(hours.section(u'-', 1, 1));
        }
        if (freeKind >= 0)
            d.Cb_FreeKind->setCurrentIndex(freeKind);
        qxtest::DialogScript script;
        script.Accept();
        d.E_Note->setFocus();
        type(d.E_Note, note);
        // The value typed last: Ctrl+S in its box (leaving it would put a percentage above
        // 100 back to 1 at once).
        QWidget* last = d.E_Note;
        if (!qty.isEmpty()) {
            d.E_FreeQty->setFocus();
            QTest::keyClicks(d.E_FreeQty, qty);
            last = d.E_FreeQty;
        }
        press(last, Qt::Key_S, Qt::ControlModifier);
        d.Cb_FreeKind->hidePopup();
        if (message.isEmpty()) {
            QVERIFY2(script.Texts().isEmpty(), qPrintable(script.Texts().join(u'|')));
            QCOMPARE(d.result(), int(QDialog::Accepted));
            return;
        }
        QVERIFY2(script.Texts() == QStringList{message}, qPrintable(script.Texts().join(u'|') + QStringLiteral(" / ") + d.E_FreeQty->text()));
        QCOMPARE(d.focusWidget() ? d.focusWidget()->objectName() : QString(), focus);
        QVERIFY(d.isVisible());
        if (qty == u"100.001")
            QCOMPARE(d.E_FreeQty->Value(), Currency(1));
    }

    // New from the list (F2): an invoice rule in the retail kind, then a goods rule whose
    // goods the picker adds (two ticked at 10 percent, then all the rest at 300 rials); the
    // rows written; closing the editor without saving writes nothing.
    void newRules()
    {
        clear();
        open(u"Ravudu"_s);
        qxtest::DialogScript script;
        script.Do([&](QDialog& dlg) {
                  TFRavuduDiscount_NE& d = editor(dlg);
                  QCOMPARE(d.windowTitle(), u"تخفيفات کالا"_s);
                  QVERIFY(!d.E_FromTime->isVisible());
                  d.E_FromDate->SetDate(solar(QDate(2024, 5, 1)));
                  d.E_ToDate->SetDate(solar(QDate(2024, 5, 5)));
                  d.Cb_FreeKind->setCurrentIndex(1);
                  d.E_FreeQty->setFocus();
                  QTest::keyClicks(d.E_FreeQty, u"12.5"_s);
                  d.E_Note->setFocus();
                  type(d.E_Note, u"نوروز"_s);
                  qxtest::SaveScreenshot(d, u"discount-editor"_s);
                  press(d.E_Note, Qt::Key_Return);   // Enter in the description saves
              })
            .Accept();
        press(f->RavuduList->Grid, Qt::Key_F2);
        QVERIFY2(script.Texts().value(1) == kSaved, qPrintable(script.Texts().join(u'|') + script.Unexpected().join(u'|')));
        QCOMPARE(text(u"SELECT Dis_KindOfKala || Dis_FreeKind || ':' || Dis_FreeQty::numeric(9,1) || Dis_FromTime || Dis_ToTime "
                      "FROM dbo.RavuduDiscount_H WHERE Dis_Note = 'نوروز'"_s),
                 u"A1:12.500:01:0023:59:00"_s);

        script.Clear();
        QStringList left, right;
        script.Do([&](QDialog& dlg) {
                  TFRavuduDiscount_NE& d = editor(dlg);
                  d.E_FromDate->SetDate(solar(QDate(2024, 6, 1)));
                  d.E_ToDate->SetDate(solar(QDate(2024, 6, 5)));
                  d.E_Note->setFocus();
                  type(d.E_Note, u"کالاها"_s);
                  press(d.E_Note, Qt::Key_L, Qt::ControlModifier);
                  QCOMPARE(d.Pages->currentWidget(), d.Tb_Goods);
                  qxtest::SaveScreenshot(d, u"discount-editor-goods"_s);
                  click(d.B_Goods);
                  QCOMPARE(d.Goods.size(), 5);
                  press(d.E_Note, Qt::Key_S, Qt::ControlModifier);
              })
            .Do([&](QDialog& dlg) {
                TFRavuduDiscountKala& p = picker(dlg);
                QCOMPARE(codesOf(p.MsKala), (QStringList{u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s, u"G5"_s}));
                tick(p, {u"G1"_s, u"G2"_s});
                click(p.B_AddTicked);
                QCOMPARE(p.P_Amount->title(), u"اعمال تخفيف براي کالاي "_s + p.MsKala.FieldByName(u"K_Name1").AsString());
                amount(p, u"درصد"_s, u"10"_s);
                left = codesOf(p.MsKala);
                click(p.B_AddAll);
                amount(p, u"مبلغ"_s, u"300"_s);
                right = codesOf(p.MsChosen);
                qxtest::SaveScreenshot(p, u"discount-picker"_s);
                press(p.G_Kala, Qt::Key_S, Qt::ControlModifier);
            })
            .Accept();
        click(f->B_New);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(left, (QStringList{u"G3"_s, u"G4"_s, u"G5"_s}));
        QCOMPARE(right, (QStringList{u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s, u"G5"_s}));
        QCOMPARE(script.LastText(), kSaved);
        const int id = number(u"SELECT RD_ID FROM dbo.RavuduDiscount_H WHERE Dis_Note = 'کالاها'"_s);
        QCOMPARE(goodsOf(id), u"G1:1:10,G2:1:10,G3:0:300,G4:0:300,G5:0:300"_s);
        QCOMPARE(text(u"SELECT Dis_KindOfKala || Dis_FreeKind || Dis_FreeQty::numeric(9,0) FROM dbo.RavuduDiscount_H WHERE RD_ID = %1"_s.arg(id)),
                 u"L20"_s);

        // Esc leaves without a word; nothing is written.
        const int rows = number(u"SELECT count(*) FROM dbo.RavuduDiscount_H"_s);
        script.Clear();
        script.Do([&](QDialog& dlg) {
            TFRavuduDiscount_NE& d = editor(dlg);
            d.Goods = {{u"G1"_s, {}, Currency(1), 0}};
            press(d.E_Note, Qt::Key_Escape);
        });
        click(f->B_New);
        QCOMPARE(number(u"SELECT count(*) FROM dbo.RavuduDiscount_H"_s), rows);
        QCOMPARE(script.Texts().size(), 1);
    }

    // Edit of a goods rule of three: the editor shows them; the picker's cancel after
    // adding two keeps the three; remove-all under the right filter on group 20 takes that
    // group's goods only, also those its search box hides; the save replaces the lines.
    // Switching to the invoice rule is not offered in an edit.
    void editGoodsRule()
    {
        clear();
        const int id = addRule(u"سه کالا"_s, u"L"_s, QDate(2024, 7, 1), QDate(2024, 7, 9), u"R"_s,
                               {{u"G1"_s, {}, Currency(10), 0}, {u"G3"_s, {}, Currency(20), 0}, {u"G4"_s, {}, Currency(30), 1}});
        QVERIFY(id > 0);
        open(u"Ravudu"_s);
        QVERIFY(f->RavuduList->MsRules.Locate(u"RD_ID", id));
        qxtest::DialogScript script;
        QStringList afterCancel, afterRemove;
        script.Do([&](QDialog& dlg) {
                  TFRavuduDiscount_NE& d = editor(dlg);
                  QVERIFY(!d.Rg_Kind->isEnabled());
                  QCOMPARE(d.Pages->currentWidget(), d.Tb_Goods);
                  QCOMPARE(d.Goods.size(), 3);
                  QCOMPARE(d.E_Note->text(), u"سه کالا"_s);
                  click(d.B_Goods);   // two added, then cancel
                  for (const TRavuduRuleGood& g : std::as_const(d.Goods))
                      afterCancel << g.kCode;
                  click(d.B_Goods);   // remove-all on group 20
                  for (const TRavuduRuleGood& g : std::as_const(d.Goods))
                      afterRemove << g.kCode;
                  press(d.E_Note, Qt::Key_S, Qt::ControlModifier);
              })
            .Do([&](QDialog& dlg) {
                TFRavuduDiscountKala& p = picker(dlg);
                QCOMPARE(codesOf(p.MsChosen), (QStringList{u"G1"_s, u"G3"_s, u"G4"_s}));
                QCOMPARE(codesOf(p.MsKala), (QStringList{u"G2"_s, u"G5"_s}));
                click(p.B_AddAll);
                amount(p, u"مبلغ"_s, u"5"_s);
                QCOMPARE(p.MsKala.ViewRowCount(), 0);
                press(p.G_Kala, Qt::Key_Escape);
            })
            .Do([&](QDialog& dlg) {
                TFRavuduDiscountKala& p = picker(dlg);
                p.RightFilter->CxGroup->SetKeyValue(u"20"_s);
                click(p.B_RightFilter);
                QCOMPARE(codesOf(p.MsChosen), (QStringList{u"G3"_s, u"G4"_s}));
                type(p.E_RightName, u"سنگک"_s);
                QCOMPARE(codesOf(p.MsChosen), QStringList{u"G4"_s});
                click(p.B_RemoveAll);
                click(p.B_RightNoFilter);
                p.E_RightName->clear();
                QCOMPARE(codesOf(p.MsChosen), QStringList{u"G1"_s});
                click(p.B_Ok);
            })
            .Accept();
        click(f->RavuduList->B_Edit);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(afterCancel, (QStringList{u"G1"_s, u"G3"_s, u"G4"_s}));
        QCOMPARE(afterRemove, QStringList{u"G1"_s});
        QCOMPARE(script.LastText(), kEdited);
        QCOMPARE(goodsOf(id), u"G1:0:10"_s);
    }

    // The kind switch: No keeps the goods rule and its goods, Yes empties them; two editors
    // open at once keep their own goods.
    void kindSwitch()
    {
        TFRavuduDiscount_NE d(nullptr, true), other(nullptr, false);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        press(d.E_Note, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(d.KindOfKala(), u"L"_s);
        QCOMPARE(d.focusWidget(), d.B_Goods);
        d.Goods = {{u"G1"_s, u"شير"_s, Currency(5), 0}};
        other.Goods = {{u"G2"_s, u"ماست"_s, Currency(6), 1}};
        qxtest::DialogScript script;
        script.Answer(mrNo);
        press(d.E_Note, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(d.KindOfKala(), u"L"_s);
        QCOMPARE(d.Rg_Kind->ItemIndex(), 1);
        QCOMPARE(d.Goods.size(), 1);
        QVERIFY(script.LastText().startsWith(u"شما براي تعدادي از كالاها تخفيف تعريف نموده ايد."_s));
        script.Clear();
        script.Answer(mrYes);
        press(d.E_Note, Qt::Key_F, Qt::ControlModifier);
        d.Cb_FreeKind->hidePopup();
        QCOMPARE(d.KindOfKala(), u"A"_s);
        QCOMPARE(d.Pages->currentWidget(), d.Tb_Invoice);
        QVERIFY(d.Goods.isEmpty());
        QCOMPARE(other.Goods.size(), 1);
        QCOMPARE(other.Goods.first().kCode, u"G2"_s);
        // A percentage above 100 left in its box is put back to 1 with the box's text.
        d.Cb_FreeKind->setCurrentIndex(1);
        QApplication::setActiveWindow(&d);
        d.E_FreeQty->setFocus();
        QTest::keyClicks(d.E_FreeQty, u"150"_s);
        script.Clear();
        script.Accept();
        d.E_Note->setFocus();
        QCOMPARE(script.Texts(), QStringList{u"ميزان درصد نمي تواند بزرگتر از 100 باشد"_s});
        QCOMPARE(d.E_FreeQty->Value(), Currency(1));
    }

    // Enter walks the sale stations' editor: the days, the hours, the discount kind (its
    // list opened), the value, the description.
    void enterOrder()
    {
        TFRavuduDiscount_NE d(nullptr, true);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QApplication::setActiveWindow(&d);
        QStringList walked;
        for (QWidget* from : {static_cast<QWidget*>(d.E_FromDate), static_cast<QWidget*>(d.E_ToDate),
                              static_cast<QWidget*>(d.E_FromTime), static_cast<QWidget*>(d.E_ToTime),
                              static_cast<QWidget*>(d.Cb_FreeKind), static_cast<QWidget*>(d.E_FreeQty)}) {
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Return);
            d.Cb_FreeKind->hidePopup();
            walked << (d.focusWidget() ? d.focusWidget()->objectName() : QString());
        }
        QCOMPARE(walked, (QStringList{u"E_ToDate"_s, u"E_FromTime"_s, u"E_ToTime"_s, u"Cb_FreeKind"_s, u"E_FreeQty"_s,
                                      u"E_Note"_s}));
    }

    // The picker's own checks: the amount panel's (kind, value typed, above 0), confirm
    // with no goods chosen, remove with none.
    void pickerChecks()
    {
        TRavuduRuleGoods goods;
        TFRavuduDiscountKala p(nullptr, goods);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        qxtest::DialogScript script;
        script.Accept().Accept().Accept().Accept().Accept();
        click(p.B_Ok);
        click(p.B_Remove);
        click(p.B_AddAll);
        QVERIFY(p.P_Amount->isVisible() && !p.G_Kala->isEnabled());
        QCOMPARE(p.P_Amount->title(), u"اعمال تخفيف براي تمامي کالاها"_s);
        click(p.B_AmountOk);
        p.Cb_Kind->hidePopup();
        p.Cb_Kind->setCurrentIndex(p.Cb_Kind->findText(u"درصد"_s));
        click(p.B_AmountOk);
        p.E_Amount->setFocus();
        QTest::keyClicks(p.E_Amount, u"0"_s);
        click(p.B_AmountOk);
        QCOMPARE(script.Texts(), (QStringList{u"داده اي براي ثبت وجود ندارد."_s, u"داده اي براي حذف وجود ندارد"_s,
                                              u"نوع تخفيف را مشخص نمائيد."_s, u"مقدار تخفيف را مشخص نمائيد."_s,
                                              u"مقدار تخفيف را درست وارد نمائيد."_s}));
        QVERIFY(goods.isEmpty());
        // Nothing ticked: nothing added, the panel closed, the code box focused.
        click(p.B_AmountCancel);
        click(p.B_AddTicked);
        amount(p, u"مبلغ"_s, u"100"_s);
        QVERIFY(goods.isEmpty());
        QVERIFY(!p.P_Amount->isVisible() && p.G_Kala->isEnabled());
        QCOMPARE(p.focusWidget(), p.E_LeftCode);
    }

    // A colliding rule saved meanwhile by another session: the save's -2 is told with the
    // days' text and puts the focus back on the first day.
    void savedMeanwhile()
    {
        clear();
        TRavuduRuleDraft r;
        r.note = u"mine"_s;
        r.fromDate = QDate(2024, 8, 1);
        r.toDate = QDate(2024, 8, 5);
        r.freeQty = Currency(100);
        QCOMPARE(number(u"SELECT dbo.RavuduDiscountCollision('R', 0, 'A', '2024-08-01', '2024-08-05', '', '')"_s), 0);
        auto other = w->yearConnection();
        QCOMPARE(SaveRavuduRule([&] { TRavuduRuleDraft t = r; t.note = u"theirs"_s; return t; }(), u"R"_s, other.get()), 1);
        const TOpResult res = PerformOperation(kNewRavuduDiscount, RavuduRuleRecord(r, u"R"_s), {w->co()});
        QCOMPARE(res.code, -2);
        QCOMPARE(res.text, kMsgRuleDatesTaken);
        QCOMPARE(res.field, u"Dis_FromDate"_s);
        // An unlisted code is the insert failure with its number.
        QCOMPARE(OutcomeText(kNewRavuduDiscount, -9), OperationFailureText(kNewRavuduDiscount) + u"-9"_s);
        other.reset();
    }

    // Delete after its question; the refusals of each right; the branch installation: no
    // change at all, printing on the shipped template with "TCode" the current rule.
    void deleteRightsBranchAndPrint()
    {
        clear();
        const int id = addRule(u"چاپي"_s, u"L"_s, QDate(2024, 9, 1), QDate(2024, 9, 2), u"S"_s, {{u"G2"_s, {}, Currency(15), 1}});
        const int other = addRule(u"ديگري"_s, u"L"_s, QDate(2024, 9, 1), QDate(2024, 9, 2), u"S"_s, {{u"G1"_s, {}, Currency(1), 0}});
        open(u"Store"_s);
        QVERIFY(f->GoodsList->MsRules.Locate(u"RD_ID", other));
        qxtest::DialogScript script;
        script.Answer(mrNo);
        press(f->GoodsList->Grid, Qt::Key_F3);
        QCOMPARE(number(u"SELECT count(*) FROM dbo.RavuduDiscount_H"_s), 2);
        script.Clear();
        script.Answer(mrYes).Accept();
        press(f->GoodsList->Grid, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{u"آيا مطمئن به حذف هستيد ؟"_s, u"حذف تخفيفات كالا با موفقيت انجام شد."_s}));
        QCOMPARE(number(u"SELECT count(*) FROM dbo.RavuduDiscount_H"_s), 1);

        // Without the rights: the buttons are off and the commands refused.
        w->LoggedIn(u"5000"_s, {"F_RavuduTakhfif", "F_PosTakhfif.FA_View"});
        open(u"Store"_s);
        QVERIFY(!f->B_New->isEnabled() && !f->GoodsList->B_Edit->isEnabled() && !f->GoodsList->B_Delete->isEnabled());
        script.Clear();
        script.Accept().Accept().Accept().Accept();
        f->GoodsList->RunCommand(TListForm::CmdNew);
        f->GoodsList->RunCommand(TListForm::CmdEdit);
        f->GoodsList->RunCommand(TListForm::CmdDelete);
        click(f->B_Print);
        QCOMPARE(script.Texts(), (QStringList{kRefusal, kRefusal, kRefusal, kRefusal}));
        w->LoggedIn(u"5000"_s, {"F_RavuduTakhfif", "F_PosTakhfif", "F_Kala"});

        // A branch: nothing changes, the arrows are gone, the print works.
        qxtest::Kept<bool> branch(&TInstallation::BranchMode);
        SetInstallationValue(&TInstallation::BranchMode, true);
        open(u"Store"_s);
        QVERIFY(!f->B_New->isEnabled() && !f->GoodsList->B_Edit->isEnabled() && !f->GoodsList->B_Delete->isEnabled());
        QVERIFY(!f->GoodsList->ArrowButton(0, true));
        QVERIFY(f->GoodsList->Grid->isColumnHidden(f->GoodsList->Grid->ModelColumn(u"Dis_Priority"_s)));
        script.Clear();
        press(f->GoodsList->Grid, Qt::Key_F2);
        press(f->GoodsList->Grid, Qt::Key_F3);
        QVERIFY(script.ShownDialogs().isEmpty());

        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + u"/RepSource/"_s);
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        QStringList printed;
        const QString pdf = w->tmp.filePath(u"takhfif.pdf"_s);
        script.Clear();
        script.Do([&](QDialog& d) {
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    printed << i.text;
            QVERIFY(rep.ExportPdf(pdf));
            d.done(mrCancel);
        });
        click(f->B_Print);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QVERIFY2(printed.contains(u"چاپي"_s), qPrintable(printed.join(u'|')));
        QVERIFY(printed.contains(u"ماست"_s));
        QVERIFY(printed.contains(u"درصد"_s));
        QVERIFY(!printed.contains(u"شير"_s));
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(rep.Variable(u"TCode"_s).toString(), QString::number(id));
    }

    // Signed in as a user who sees some goods only: neither list of the picker shows the
    // others, and the editor's goods outside them stay in its list untouched.
    void goodsSeen()
    {
        w->year(u"UPDATE dbo.Users SET Vi_Kala = 'G1,G2' WHERE User_code = '5000'"_s);
        w->SignedIn(u"5000"_s);
        QStringList left, right;
        {
            TRavuduRuleGoods goods{{u"G2"_s, u"ماست"_s, Currency(1), 0}, {u"G3"_s, u"نان بربري"_s, Currency(2), 0}};
            TFRavuduDiscountKala p(nullptr, goods);
            left = codesOf(p.MsKala);
            right = codesOf(p.MsChosen);
        }
        w->SignedOut();
        w->year(u"UPDATE dbo.Users SET Vi_Kala = 'ALL' WHERE User_code = '5000'"_s);
        QCOMPARE(left, QStringList{u"G1"_s});
        QCOMPARE(right, QStringList{u"G2"_s});
    }
};

QX_TEST_CLASS(TstDiscountScreens)
#include "tst_discount_screens.moc"
