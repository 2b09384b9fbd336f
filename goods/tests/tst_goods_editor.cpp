// The goods editor driven as a person would: its checks in their order with each message
// and box, the three ways it is opened (a failed creation brings it back with its values
// and the group and section of its code; continuous creation saves each item itself; a
// change loads the row and saves through Edit_Kala), the locks of a change, the groups,
// sections, units and producers it creates with their rights by edition, the picture
// limits, the tax identifier list's word filter, the supplier link in one transaction and
// the opening-stock offer's conditions.

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDM_Ravudu.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "goods/UGoodsItemOpen.h"
#include "goods/UGoodsScreens.h"
#include "goods/UKala.h"
#include "goods/UGroupItem.h"
#include "goods/UKala_NE.h"
#include "goods/UUnit.h"
#include "goods/USazandeh.h"
#include "goods/labels/U_PatternLabel_NE.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTest>
#include <memory>

namespace {

// Takes whole rials. A price set as rials(500) is expected back from the database as the text
// 500.0000, so the column keeps four decimals where this helper has none.
Currency rials(qint64 n) { return Currency::FromRials(n); }

// The smallest entry that passes: group, section, code, name, unit and the checked warehouse.
void fillMinimal(TFKala_NE& d, const QString& name)
{
    // SetKeyValue only selects the row. Chosen is emitted by hand because the editor fills the
    // dependent boxes from that signal, as when a person picks from the list. The group goes
    // first, since its signal prepares the section list. No warehouse is ticked here, so tests
    // that go on to save call SetWarehouseChecked afterwards. A failing QVERIFY leaves this
    // helper, not the test that called it.
    QVERIFY(d.LookupGroup->SetKeyValue(QStringLiteral("12")));
    emit d.LookupGroup->Chosen();
    QVERIFY(d.LookupItem->SetKeyValue(QStringLiteral("12004")));
    // This signal makes the goods code from the section. Section 12004 gives 12-004-00000001 when
    // the section holds no goods yet, and 12-004-00000002 when the first serial is taken.
    emit d.LookupItem->Chosen();
    d.cxKalaName->setText(name);
    QVERIFY(d.LookupUnit1->SetKeyValue(1));
}

// A picture of one pixel in the GIF format, which Qt reads but does not write.
QByteArray gifPixel()
{
    static const unsigned char bytes[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00,
                                          0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C,
                                          0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00,
                                          0x3B};
    // The length is passed explicitly because the data holds zero bytes, at which a constructor
    // taking a plain string would stop. sizeof gives the byte count since bytes is an array here,
    // not a pointer, and QByteArray makes its own copy.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Encodes a plain green picture of the wanted size in the format named, for instance 17 by 8 in
// PNG for a picture one pixel too wide. QBuffer writes straight into the array, so nothing needs
// flushing before the return.
QByteArray imageBytes(int w, int h, const char* format)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::green);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

} // namespace

// Tests of the goods editor that share one company database, built once for the whole class.
// init() puts rows, rights and settings back to one starting point before each test, so a test may
// change them freely and expect exact codes and record counts. Some tests work on a TFKala_NE
// directly. Others call NewGoods or EditGoods, which show the editor themselves, while a
// DialogScript holds the actions and answers for the dialogs to come. The script must be filled
// before the call that opens a dialog.
class TstGoodsEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // The Kept members stand for values that live outside the class and that its tests overwrite:
    // edition name, year flags, the second-unit-of-price option, visible warehouses and business
    // kind. A test that changes a further global value declares its own Kept, as the branch role
    // and opening-stock tests do.
    qxtest::Kept<QString> exe_{&TInstallation::AppExeName};
    qxtest::Kept<quint8> flags_{YearStateFlags};
    qxtest::Kept<bool> withR2_{&TCompanyOptions::P_WithR2};
    qxtest::Kept<QString> vis_{&TSession::VisAnbar};
    // init() sets the four values above before each test, but not this one. It is written by
    // theWalkingKeysAndTheWeight alone, which needs the thickness box shown.
    qxtest::Kept<int> businessKind_{&TInstallation::BusinessKind};

    // Reads a single value from the year database. QVariant turns a null into an empty string here
    // and into 0 in count(), so a missing value shows up as a failed comparison with what was
    // expected.
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }

private slots:
    // Qt Test runs this once, before the first test. The world has to exist before LoggedIn, and
    // the screens are registered a single time for all tests.
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("goodseditor"));
        w->LoggedIn(QStringLiteral("5000"), {"F_GroupItem", "F_Unit", "F_Sazandeh", "F_Anbar", "F_Kala"});
        RegisterGoodsScreens();
    }
    // Destroys the world while the Kept members still exist. Left to the class's own destruction,
    // w would go last, because members are destroyed in the reverse order of their declaration.
    void cleanupTestCase() { w.reset(); }
    // Qt Test calls this before each test, and once per data row for a test with data. The login
    // is repeated because relatedRecordsAndTheirRights logs in with fewer rights.
    void init()
    {
        w->LoggedIn(QStringLiteral("5000"), {"F_GroupItem", "F_Unit", "F_Sazandeh", "F_Anbar", "F_Kala"});
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("CORVANTISEN"));
        // Two tests set kYearNextCreated, with which the editor refuses both creation and change.
        // Left set, it would make the saves of later tests fail.
        YearStateFlags = 0;
        SetCompanyOption(&TCompanyOptions::P_WithR2, true);
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        // Empties the hook that decides the retail edition's permission.
        // relatedRecordsAndTheirRights leaves a function in it that answers false.
        RavuduDefineRightPeer() = {};
        // Referring rows are deleted before the rows they name: BoKala before BoAgree, Inventory
        // before KalaId, KalaId before GI_Kala. A new table has to be placed in that order. The
        // inserts run the other way, groups before their sections. Tests count on what is left:
        // two groups with one section apiece, two units, two warehouses and no goods, so one new
        // group makes three and the first code made in section 12004 ends in 00000001.
        w->year(QStringLiteral(
            "DELETE FROM dbo.BoKala; DELETE FROM dbo.BoAgree; DELETE FROM dbo.Booth; DELETE FROM dbo.BoExhibitors;"
            "DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz;"
            "DELETE FROM dbo.Kala_WebProp; DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId; DELETE FROM dbo.GI_Kala;"
            "DELETE FROM dbo.Unit1; DELETE FROM dbo.Sazandeh; DELETE FROM dbo.AnbarID; DELETE FROM dbo.UsersActivity;"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم', 1), ('96', 'شعبه', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12004', 'برقی', '12', 2), ('96001', 'محلی', '96', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'عدد'), (2, 'کارتن');"
            "DELETE FROM dbo.Unit2; INSERT INTO dbo.Unit2 (U_Code2, Name) VALUES (1, 'عدد'), (2, 'کارتن');"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار یک'), ('102', 'انبار دو');"));
        // The unit table belongs to the shared data module and stays open from one test to the
        // next, while the SQL above has just replaced its rows. An open table is therefore reread,
        // and the first run opens it.
        if (FDM1->TUnit.Active())
            FDM1->TUnit.Refresh();
        else
            FDM1->TUnit.Open();
    }

    // Every check in its order: the message, the box that takes the focus, and the page.
    void theChecksInTheirOrder()
    {
        // One editor goes through the whole test. Each step expects the first check that fails,
        // then repairs just that entry so that the next check is reached. The order of the steps
        // is thus the order of the checks, and a new check needs its step at the matching place.
        qxtest::DialogScript script;
        TFKala_NE d;
        d.FormInit();
        // The answer is queued before CheckKalaEntry because the message box is modal and would
        // otherwise wait for a person. A null box or page means that it is not examined. The
        // editor is not shown in this test; focusWidget() still names the child that last received
        // setFocus.
        const auto refused = [&](const char* message, QWidget* box, QWidget* page = nullptr) {
            script.Answer(mrClose);
            QVERIFY(!d.CheckKalaEntry());
            QCOMPARE(script.LastText(), QString::fromUtf8(message));
            if (box)
                QCOMPARE(d.focusWidget(), box);
            if (page)
                QCOMPARE(d.cxPageControl1->currentWidget(), page);
        };
        refused("گروه کالا را انتخاب نماييد", d.LookupGroup);
        QVERIFY(d.LookupGroup->SetKeyValue(QStringLiteral("12")));
        emit d.LookupGroup->Chosen();
        refused("بخش کالا را انتخاب نماييد", d.LookupItem);
        QVERIFY(d.LookupItem->SetKeyValue(QStringLiteral("12004")));
        // This code has 11 characters and is refused for its length. A full one has 15: two for
        // the group, three for the section, eight for the serial and two hyphens. The cleared box
        // that follows gets a different message, so empty and short are told apart.
        d.cxKalaCode->setText(QStringLiteral("12-004-0001"));
        refused("براي صحت عملکرد برنامه بايد طول کد کالا 15 کاراکتر در نظر گرفته شود", d.cxKalaCode);
        d.cxKalaCode->clear();
        refused("کد کالا را وارد نماييد", d.cxKalaCode);
        // The section was selected earlier without its signal, which is why the code box was still
        // empty at the previous check.
        emit d.LookupItem->Chosen();  // makes the code
        QCOMPARE(d.cxKalaCode->text(), QStringLiteral("12-004-00000001"));
        refused("نام کالا را وارد نماييد", d.cxKalaName);
        d.cxKalaName->setText(QStringLiteral("لامپ"));
        refused("واحد کالا را انتخاب نماييد", d.LookupUnit1);
        QVERIFY(d.LookupUnit1->SetKeyValue(1));
        // Index 0 means that the goods item has models. The stock control box is enabled by hand
        // and set to its second choice, so that two rules are broken at once. The missing producer
        // is reported first, and the stock control once a producer is chosen.
        d.ModelGroup->SetItemIndex(0);
        d.CtrlMojodiGroup->setEnabled(true);
        d.CtrlMojodiGroup->SetItemIndex(1);
        refused("در صورتي که براي کالا طرح هاي مختلف در نظر گرفته ايد  \rحتما بايد توليد کننده کالا را مشخص نماييد",
                d.LookupSazandeh);
        // The producer is inserted by SQL behind the open editor. The dataset must be refreshed
        // before the box is reloaded from it, otherwise SetKeyValue would find no such key.
        w->year(QStringLiteral("INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('62612345', 'سازنده')"));
        d.MsSazandeh.Refresh();
        d.LookupSazandeh->Reload();
        QVERIFY(d.LookupSazandeh->SetKeyValue(QStringLiteral("62612345")));
        refused("در صورتي که براي کالا طرح هاي مختلف در نظر گرفته ايد  \rحتما باید کنترل بر موجودی کالا فعال باشد", nullptr);
        // The refusal itself has moved the choice back to index 0, stock control on, so the test
        // need not repair it.
        QCOMPARE(d.CtrlMojodiGroup->ItemIndex(), 0);
        // Without models the producer and stock rules no longer apply, and the check of the ticked
        // warehouses is the next one reached.
        d.ModelGroup->SetItemIndex(1);
        refused("هيچ انباري براي ساخت کالا در آن انتخاب نشده است", d.Grid2);
        d.SetWarehouseChecked(QStringLiteral("102"), true);
        // The second unit and its ratio must be given together. Here the unit stands without a
        // ratio and the focus goes to the ratio; below, a ratio of 6 stands without a unit and the
        // focus goes to the unit.
        QVERIFY(d.LookupUnit2->SetKeyValue(2));
        refused("در صورتي که براي کالاي خود واحد دوم تعريف نماييد حتما بايد ارتباط بين واحد اول و دوم مشخص باشد\rلطفا\" "
                "ارتباط بين واحد اول نسبت به واحد دوم را مشخص نماييد\rدر ضمن مقدار اين مقدار ارتباطي نيز نمي توان منفي باشد",
                d.cxCurrencyEdit1);
        d.LookupUnit2->setCurrentIndex(-1);
        d.cxCurrencyEdit1->setValue(6);
        refused("در صورتي که براي کالاي خود مقدار در بسته بندي تعريف نماييد حتما بايد ارتباط بين واحد اول و دوم مشخص باشد\rلطفا\" "
                "نوع واحد دوم را مشخص نماييد",
                d.LookupUnit2);
        d.cxCurrencyEdit1->setValue(0);
        // The purchase price of 1000 is the floor for the others. Wholesale 900 and retail 999 are
        // both refused, and setting wholesale to 0 takes it out of the comparison.
        d.K_PriceKh->SetValue(rials(1000));
        d.K_PriceFo->SetValue(rials(900));
        refused("مبلغ فروش عمده کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد.", d.K_PriceFo, d.Tab1);
        d.K_PriceFo->SetValue(rials(0));
        d.K_PriceRavudu->SetValue(rials(999));
        refused("مبلغ فروش تکي کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد.", d.K_PriceRavudu, d.Tab1);
        // Retail at 1200 passes the floor of 1000. The consumer price of 1100 is above the
        // purchase price too, yet it is refused because it is compared with the selling price,
        // 1200.
        d.K_PriceRavudu->SetValue(rials(1200));
        d.K_PriceFo2->SetValue(rials(1100));
        refused("قيمت فروش  مصرف کننده کالا نمي توان از قیمت فروش کالا کمتر باشد", d.K_PriceFo2, d.Tab1);
        QCOMPARE(d.K_PriceFo2->Value(), Currency());  // set to 0; 0 passes whatever the others
        // The fourth price stands on another page, so this refusal must also bring Tab5 to the
        // front before it can put the focus in the box.
        d.K_PriceFo4->SetValue(rials(10));
        refused("مبلغ فروش چهارم کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد.", d.K_PriceFo4, d.Tab5);
        d.K_PriceFo4->SetValue(rials(0));
        // A second unit the same as the first, even with a count.
        QVERIFY(d.LookupUnit2->SetKeyValue(1));
        d.cxCurrencyEdit1->setValue(6);
        refused("واحد اول و دوم براي کالا نمي توان يکسان باشند!", d.LookupUnit2);
        d.LookupUnit2->setCurrentIndex(-1);
        d.cxCurrencyEdit1->setValue(0);
        // Codes of other goods.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, Barcode) VALUES ('12-004-00000009', 'دیگر', '12004', 1, '626')"));
        // The barcode belongs to goods item 12-004-00000009, inserted just above. The message text
        // is left out of the comparison; the focus and the page show which check refused.
        d.cxBarCode->setText(QStringLiteral("626"));
        script.Answer(mrClose);
        QVERIFY(!d.CheckKalaEntry());
        QCOMPARE(d.focusWidget(), d.cxBarCode);
        QCOMPARE(d.cxPageControl1->currentWidget(), d.Tab4);
        d.cxBarCode->clear();
        // The tax choice is ticked while both rates are 0, which is what the check refuses. It is
        // unticked afterwards so that the later checks can be reached.
        d.Ch_KalaHasTax->setChecked(true);
        refused("شما گزينه تعريف درصد عوارض و ماليات را انتخاب كرده ايد . لطفا درصد ماليات و يا عوارض بر روي كالا را وارد كنيد.",
                nullptr, d.Tab1);  // the rate panel itself is disabled: the rates come from the identifier
        d.Ch_KalaHasTax->setChecked(false);
        // With this flag the entry is refused whatever it holds, and no box is at fault, hence the
        // null box. The flag must be cleared again before the supplier check can be seen.
        YearStateFlags = kYearNextCreated;
        refused("سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به سال مالي آتي\r\n"
                "ايجاد حساب در اين سال غير ممکن مي باشد",
                nullptr);
        YearStateFlags = 0;
        // Index 1 is an outside supplier and makes the supplier box compulsory. Index 0, own
        // supply, lifts that demand and leaves an entry that passes everything, which the next
        // CheckKalaEntry confirms without a queued answer.
        d.Rz_PKind->SetItemIndex(1);
        refused("تامین کننده کالا را مشخص نمایید ", d.LookUp_BExh, d.Tab3);
        d.Rz_PKind->SetItemIndex(0);
        QVERIFY(d.CheckKalaEntry());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Outside supplier: the agreement's share must be given for kinds other than "F"; a
    // share of exactly 100 percent passes, above it does not.
    void theSupplierShare()
    {
        // The supplier has the row number 7 and the code 70, so a mix-up of the two would show:
        // the box is keyed by 70, the agreement link by 7. Agreement 5 runs from yesterday to
        // tomorrow, and agreement 6 ended two days ago, which leaves one to be listed.
        w->year(QStringLiteral(
            "INSERT INTO dbo.BoExhibitors (ExhRID, ExhCode, ExhName) VALUES (7, 70, 'تامین کننده');"
            "INSERT INTO dbo.Booth (Bo_ID, BoNu, BoName) VALUES (3, 30, 'غرفه سه');"
            "INSERT INTO dbo.BoAgree (BoAg_Id, BoAg_Num, ExhID, Bo_ID, AgAzDate, AgTaDate, BoAgKind) VALUES "
            "(5, 500, 7, 3, now() - interval '1 day', now() + interval '1 day', 'P'),"
            "(6, 600, 7, 3, now() - interval '9 day', now() - interval '2 day', 'P')"));
        qxtest::DialogScript script;
        TFKala_NE d;
        d.FormInit();
        fillMinimal(d, QStringLiteral("امانی"));
        d.SetWarehouseChecked(QStringLiteral("101"), true);
        d.Rz_PKind->SetItemIndex(1);
        QVERIFY(d.P_Supplier->isEnabled());
        // An outside supplier's goods take the first kind and the choice is locked. In the record
        // made below this appears as K_Type EG, with E for the provider.
        QCOMPARE(d.R_Kind->ItemIndex(), 0);
        QVERIFY(!d.R_Kind->isEnabled());
        // The agreement box refuses its tick as long as no supplier is chosen. The same call
        // succeeds a few lines on, after the supplier's Chosen signal.
        d.RzCheckBox1->setChecked(true);
        QVERIFY(!d.RzCheckBox1->isChecked());  // no supplier yet
        QVERIFY(d.LookUp_BExh->SetKeyValue(70));
        emit d.LookUp_BExh->Chosen();
        d.RzCheckBox1->setChecked(true);
        QCOMPARE(d.MsAgree.RecordCount(), 1);  // only the agreement valid today
        QVERIFY(d.extlBoothAgree->SetKeyValue(5));
        emit d.extlBoothAgree->Chosen();
        QCOMPARE(d.L_BoothName->text(), QStringLiteral("غرفه سه"));
        // The share is still 0 with a percentage chosen, so the first check reports a missing
        // share. After that 100 is accepted and 101 refused with another message, which fixes the
        // limit as 100 inclusive.
        d.Cx_BoothKalaValueKind->setCurrentIndex(0);  // percent
        script.Answer(mrClose);
        QVERIFY(!d.CheckKalaEntry());
        QCOMPARE(script.LastText(), QStringLiteral("درصد و یا مبلغ سهم فروشگاه از فروش کالای تامین کننده را وارد نمایید"));
        d.Cx_BoothKalaPrice->SetValue(rials(100));
        QVERIFY(d.CheckKalaEntry());
        d.Cx_BoothKalaPrice->SetValue(rials(101));
        script.Answer(mrClose);
        QVERIFY(!d.CheckKalaEntry());
        QCOMPARE(script.LastText(), QStringLiteral("درصد سهم فروشگاه از فروش کالای تامین کننده را به درستی وارد نمایید"));
        // A valid share must stand again before the record is built, as 101 was just refused. The
        // provider code in the record is 70, the supplier's code and not its row number.
        d.Cx_BoothKalaPrice->SetValue(rials(12));
        const TRecord r = d.NewKalaRecord();
        QCOMPARE(r.Text(u"K_ProviderKind"), QStringLiteral("E"));
        QCOMPARE(r.Text(u"K_Type"), QStringLiteral("EG"));
        QCOMPARE(r.Value(u"K_ProviderCode").toInt(), 70);
        int exh = 0, agreement = 0;
        QString kind, share;
        // Fills the four variables when the entry has a link to store, and returns whether it has.
        // The numbers returned are the row numbers 7 and 5, the ones BoKala holds, and P is the
        // percentage kind. The share itself is not compared here.
        QVERIFY(d.AgreementLink(exh, agreement, kind, share));
        QCOMPARE(exh, 7);
        QCOMPARE(agreement, 5);
        QCOMPARE(kind, QStringLiteral("P"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The code's group and section are fixed once the section is chosen: typing over them
    // changes only the serial; the next goods item's cleared code takes the general mask.
    void theCodesSectionPrefixIsFixed()
    {
        qxtest::DialogScript script;
        QString typed, mask;
        // The action is only stored at this point and runs when NewGoods shows the editor. It may
        // capture local variables by reference because NewGoods returns before the test ends.
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TFKala_NE&>(dlg);
            fillMinimal(d, QStringLiteral("پريز"));
            QCOMPARE(d.cxKalaCode->text(), QStringLiteral("12-004-00000001"));
            d.cxKalaCode->setFocus();
            // From the start of the box, 13 digits are typed, as many as the code has places for:
            // 13, 005 and 00000042. Even so the first seven characters must still read 12-004-, so
            // the typed group and section did not replace the chosen ones.
            QTest::keyClick(d.cxKalaCode, Qt::Key_Home);
            QTest::keyClicks(d.cxKalaCode, QStringLiteral("1300500000042"));
            typed = d.cxKalaCode->text();
            dlg.reject();
        });
        NewGoods(nullptr, false);
        QCOMPARE(typed.left(7), QStringLiteral("12-004-"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A single new goods item: a refused save brings the editor back with its values, and the
    // group and section of its code; the next save goes through. New_Kala's success is
    // followed by the supplier link and the activity.
    void aFailedCreationBringsTheEditorBack()
    {
        // The seeded goods item does two things: its name makes the first save fail as a
        // duplicate, and its code takes serial 1, so that the editor proposes 12-004-00000002.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('12-004-00000001', 'لامپ', '12004', 1)"));
        qxtest::DialogScript script;
        QStringList seen;
        script
            .Do([](QDialog& dlg) {
                auto& d = static_cast<TFKala_NE&>(dlg);
                fillMinimal(d, QStringLiteral("لامپ"));
                d.SetWarehouseChecked(QStringLiteral("102"), true);
                d.K_PriceKh->SetValue(rials(500));
                // Confirm ends the first showing. The save is then tried by NewGoods, whose
                // refusal uses up the queued answer, and the editor is shown a second time, which
                // runs the next action of the script.
                d.Confirm();
            })
            .Answer(mrClose)  // the name exists
            .Do([&seen](QDialog& dlg) {
                auto& d = static_cast<TFKala_NE&>(dlg);
                // Taken before anything is typed in the second showing, so these are the values
                // that the editor brought back by itself, including the ticked warehouse and the
                // purchase price.
                seen << d.LookupGroup->KeyValue().toString() << d.LookupItem->KeyValue().toString() << d.cxKalaName->text()
                     << d.cxKalaCode->text() << d.CheckedWarehouses().join(u',') << d.K_PriceKh->Value().ToString();
                d.cxKalaName->setText(QStringLiteral("لامپ کم مصرف"));
                d.Confirm();
            })
            .Answer(mrClose);  // created
        const QStringList made = NewGoods(nullptr, false);
        // The script records a text for each dialog, and the editor counts as the first. Index 1
        // is therefore the first message after it.
        QCOMPARE(script.Texts().at(1), QStringLiteral("نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد"));
        QCOMPARE(seen, (QStringList{"12", "12004", "لامپ", "12-004-00000002", "102", Currency::FromRials(500).ToString()}));
        QCOMPARE(made, QStringList{"12-004-00000002"});
        // Joins name, purchase price and warehouses into one string, so a single comparison shows
        // that the corrected name was stored together with the values kept from the refused
        // attempt.
        QCOMPARE(text(QStringLiteral("SELECT K_Name1 || '/' || K_PrKH::text || '/' || (SELECT string_agg(A_Code, ',') FROM dbo.Inventory i "
                                     "WHERE i.K_Code = k.K_Code) FROM dbo.KalaId k WHERE K_Code = '12-004-00000002'")),
                 QStringLiteral("لامپ کم مصرف/500.0000/102"));
        QCOMPARE(text(QStringLiteral("SELECT Ac_Desc FROM dbo.UsersActivity ORDER BY 1 DESC LIMIT 1")), QStringLiteral("ایجاد کالا"));
        // Cancelling the second showing creates nothing.
        script.Clear();
        // The name now belongs to the goods item made above, so this save is refused as well.
        // Rejecting the editor when it returns gives an empty list, and the count stays at 2: the
        // seeded row and the one created.
        script.Do([](QDialog& dlg) {
                  auto& d = static_cast<TFKala_NE&>(dlg);
                  fillMinimal(d, QStringLiteral("لامپ کم مصرف"));
                  d.SetWarehouseChecked(QStringLiteral("101"), true);
                  d.Confirm();
              })
            .Answer(mrClose)
            .Do([](QDialog& dlg) { dlg.reject(); });
        QVERIFY(NewGoods(nullptr, false).isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId")), 2);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Continuous creation saves each item itself, keeps group, section, units and flags and
    // clears the codes and the three first prices for the next.
    void continuousCreationSavesEachItem()
    {
        qxtest::DialogScript script;
        QStringList after;
        // A single showing serves both goods items, because in continuous creation Confirm saves
        // and leaves the editor open. The two answers queued behind the action are used inside it,
        // one for the creation message of each Confirm.
        script
            .Do([&after](QDialog& dlg) {
                auto& d = static_cast<TFKala_NE&>(dlg);
                fillMinimal(d, QStringLiteral("پیچ"));
                d.SetWarehouseChecked(QStringLiteral("101"), true);
                d.CxKalaCodeUser->setText(QStringLiteral("U7"));
                d.K_PriceKh->SetValue(rials(70));
                d.Confirm();
                // Read between the two saves: the next code is ready, the user code is empty, the
                // purchase price is 0, and the section is kept. The name stays too.
                after << d.cxKalaCode->text() << d.CxKalaCodeUser->text() << d.K_PriceKh->text() << d.LookupItem->KeyValue().toString()
                      << d.cxKalaName->text();
                // The name has to be replaced before the next save, since the old one is still in
                // the box and would be a duplicate.
                d.cxKalaName->setText(QStringLiteral("مهره"));
                d.Confirm();
                // Leaving by reject does not undo anything: both goods items were stored by their
                // own Confirm, and NewGoods still returns both codes.
                d.reject();
            })
            .Answer(mrClose)
            .Answer(mrClose);
        const QStringList made = NewGoods(nullptr, true);
        QCOMPARE(made, (QStringList{"12-004-00000001", "12-004-00000002"}));
        QCOMPARE(after, (QStringList{"12-004-00000002", "", "0", "12004", "پیچ"}));
        // The second item has no user code, shown as a hyphen, so U7 was not carried over from the
        // first.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Name1 || ':' || coalesce(K_CodeUser, '-'), ' ' ORDER BY K_Code) FROM dbo.KalaId")),
                 QStringLiteral("پیچ:U7 مهره:-"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A change: the row loaded into the editor, the locks (movements, stock, an agreement),
    // Edit_Kala with the name cut to 100, the picture, and the agreement link replaced in
    // one transaction.
    void aChangeLoadsLocksAndSaves()
    {
        // The two goods items bring out different locks. Item 1 is a service with a stock of 3 and
        // one recorded movement. Item 2 comes from an outside supplier, has a row in an agreement,
        // a stock of 0 and no movement.
        w->year(QStringLiteral(
            "INSERT INTO dbo.BoExhibitors (ExhRID, ExhCode, ExhName) VALUES (7, 70, 'تامین کننده');"
            "INSERT INTO dbo.Booth (Bo_ID, BoNu, BoName) VALUES (3, 30, 'غرفه');"
            "INSERT INTO dbo.BoAgree (BoAg_Id, BoAg_Num, ExhID, Bo_ID, AgAzDate, AgTaDate, BoAgKind) VALUES "
            "(5, 500, 7, 3, now() - interval '1 day', now() + interval '1 day', 'B');"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_Type, K_PrKH, K_PrRe, Active, Model_Flag) VALUES "
            "('12-004-00000001', 'خدمت', '12004', 1, 'SE', 10, 20, true, false),"
            "('12-004-00000002', 'امانی', '12004', 1, 'EG', 0, 0, true, false);"
            "UPDATE dbo.KalaId SET K_ProviderKind = 'E', K_ProviderCode = 70 WHERE K_Code = '12-004-00000002';"
            "INSERT INTO dbo.BoKala (ExhId, BoAg_Id, K_Code, K_ShareKind, K_Share) VALUES (7, 5, '12-004-00000002', 'P', 10);"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', '12-004-00000001', 3), ('102', '12-004-00000002', 0);"
            "INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) VALUES (1, 1, 0, 1, now(), '1405/01/01');"
            "INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl) "
            "VALUES (1, 1, '12-004-00000001', '101', 1, 3, now(), 'N', 'R', false)"));
        {
            TFKala_NE d(nullptr, {FKala_Edit, false});
            d.FormInit();
            // Called after FormInit, in the order that the other cases of this test follow too.
            // The row's group, section, units and producer are selected from lists, and those have
            // to be filled first.
            QVERIFY(d.LoadGoods(QStringLiteral("12-004-00000001")));
            QCOMPARE(d.R_Kind->ItemIndex(), 3);  // "خدماتی" shown again
            // Code, group and section are fixed for this change. The models, expiry, serial and
            // producer boxes are locked because of the movement: item 2, which has none, keeps its
            // models box enabled further down.
            QVERIFY(!d.cxKalaCode->isEnabled() && !d.LookupGroup->isEnabled() && !d.LookupItem->isEnabled());
            QVERIFY(d.B_NewGroup->isHidden() && d.B_NewItem->isHidden());
            QVERIFY(!d.ModelGroup->isEnabled() && !d.ExpGroup->isEnabled() && !d.SerialGroup->isEnabled());
            QVERIFY(!d.LookupSazandeh->isEnabled());
            {
                // The barcode maker with the producer box locked by movements says why.
                qxtest::DialogScript said;
                // This script lives in its own block and is gone before the outer one is made
                // further down, so the two do not compete for the same dialogs.
                said.Answer(mrClose);
                // The editor is shown just for this click, as QTest sends mouse events to visible
                // widgets, and hidden again before the remaining locks are read.
                d.show();
                QTest::mouseClick(d.dxButton3, Qt::LeftButton);
                QCOMPARE(said.LastText(), QStringLiteral("کالاي شما داراي کارکرد است ،\r"
                                                         "پس از ثبت عمليات ورود و خروج کالا ديگر نمي توان مشخصات آن را تغيير داد"));
                QCOMPARE(d.focusWidget(), d.cxBarCode);
                QVERIFY(d.cxBarCode->text().isEmpty());
                d.hide();
            }
            QVERIFY(!d.Rz_PKind->isEnabled());           // own supply with a stock row
            QVERIFY(!d.KalaIsActiveGroup->isEnabled());  // active with stock
            // The warehouse comes from the Inventory row. It is shown ticked, but the grid is
            // disabled, so the choice can be seen and not changed.
            QCOMPARE(d.CheckedWarehouses(), QStringList{"101"});
            QVERIFY(!d.Grid2->isEnabled());
            QCOMPARE(d.K_PriceRavudu->Value(), rials(20));
        }
        {
            // An idle goods item with stock may be made active.
            w->year(QStringLiteral("UPDATE dbo.KalaId SET Active = false WHERE K_Code = '12-004-00000001'"));
            // The stock is still 3, as before. What differs is the stored state: an active item
            // with stock is locked in that state, while an idle one may be changed. Index 0 is the
            // idle choice.
            TFKala_NE d(nullptr, {FKala_Edit, false});
            d.FormInit();
            QVERIFY(d.LoadGoods(QStringLiteral("12-004-00000001")));
            QVERIFY(d.KalaIsActiveGroup->isEnabled());
            QCOMPARE(d.KalaIsActiveGroup->ItemIndex(), 0);
        }
        {
            // Item 2 has no stock and no movement, yet its supplier boxes are locked: the row in
            // the agreement is what holds them.
            TFKala_NE d(nullptr, {FKala_Edit, false});
            d.FormInit();
            QVERIFY(d.LoadGoods(QStringLiteral("12-004-00000002")));
            QCOMPARE(d.Rz_PKind->ItemIndex(), 1);
            QVERIFY(!d.Rz_PKind->isEnabled() && !d.LookUp_BExh->isEnabled());
            // These three values come from the BoKala row: agreement 5, kind P, share 10. The kind
            // is compared through the item's data, which holds the stored letter, and not through
            // the visible text.
            QCOMPARE(d.extlBoothAgree->KeyValue().toInt(), 5);
            QCOMPARE(d.Cx_BoothKalaValueKind->currentData().toString(), QStringLiteral("P"));
            QCOMPARE(d.Cx_BoothKalaPrice->Value(), rials(10));
            QVERIFY(d.ModelGroup->isEnabled());  // no movements
        }
        // The change saved, with its link replaced and the picture kept with its kind.
        qxtest::DialogScript script;
        const QByteArray gif = gifPixel();
        // Two messages follow the editor, first the one for the agreement link and then the one
        // for the change itself. The answers and the comparison below keep to that order.
        script
            .Do([&](QDialog& dlg) {
                auto& d = static_cast<TFKala_NE&>(dlg);
                // 120 letters are set from code; the stored name must have 100, so it is cut on
                // the way to the database and not refused.
                d.cxKalaName->setText(QString(120, u'ن'));
                d.Cx_BoothKalaPrice->SetValue(rials(15));
                QVERIFY(d.SetPicture(gif, QStringLiteral("gif")));
                d.Confirm();
            })
            .Answer(mrClose)   // the link
            .Answer(mrClose);  // the change
        QVERIFY(EditGoods(nullptr, QStringLiteral("12-004-00000002")));
        // mid(1) drops the editor's own entry and leaves the two messages.
        QCOMPARE(script.Texts().mid(1), (QStringList{"کالای مورد نظر به درستی به قرارداد تامین کننده اضافه شد", "اصلاح شما انجام شد"}));
        QCOMPARE(text(QStringLiteral("SELECT length(K_Name1) FROM dbo.KalaId WHERE K_Code = '12-004-00000002'")), QStringLiteral("100"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_ShareKind || K_Share::text, ',') FROM dbo.BoKala")), QStringLiteral("P15.0000"));
        // Kind and length are joined into one text. The picture has 43 bytes, so gif43 is
        // expected; a picture encoded anew in another format would change the kind or the length.
        QCOMPARE(text(QStringLiteral("SELECT K__PicImgType || length(K_Pic) FROM dbo.Kala_WebProp WHERE K_Code = '12-004-00000002'")),
                 QStringLiteral("gif") + QString::number(gif.size()));
        // A link whose insertion fails keeps the old one: delete and insert are one transaction.
        script.Clear();
        script.Answer(mrClose);
        // The share kind X makes the insertion fail after the old row has been deleted. Because
        // both happen in one transaction the deletion is rolled back, and the row P15.0000 is
        // still there.
        QVERIFY(!LinkGoodsToAgreement(QStringLiteral("12-004-00000002"), 7, 5, QStringLiteral("X"), QStringLiteral("1"), true));
        QCOMPARE(script.LastText(), QStringLiteral("خطا در افزودن کالا به قرارداد تامین کننده"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_ShareKind || K_Share::text, ',') FROM dbo.BoKala")), QStringLiteral("P15.0000"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A picture of a kind the database cannot keep refuses the change before anything is
    // written; the next fiscal year refuses a change too.
    void aRefusedPictureChangesNothing()
    {
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('12-004-00000001', 'قدیم', '12004', 1);"
                               "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', '12-004-00000001')"));
        qxtest::DialogScript script;
        script
            .Do([](QDialog& dlg) {
                auto& d = static_cast<TFKala_NE&>(dlg);
                // The name is changed along with the picture so that a partial save would be
                // visible: the last query must still find the old name.
                d.cxKalaName->setText(QStringLiteral("جدید"));
                // Bytes that claim a kind they are not.
                const_cast<TPicture&>(d.Picture()) = {QByteArray("not a picture"), QStringLiteral("png")};
                d.Confirm();
            })
            .Answer(mrClose);
        QVERIFY(!EditGoods(nullptr, QStringLiteral("12-004-00000001")));
        QCOMPARE(script.LastText(), QStringLiteral("Cannot save unsupported image type to DB"));
        QCOMPARE(text(QStringLiteral("SELECT K_Name1 FROM dbo.KalaId")), QStringLiteral("قدیم"));
        YearStateFlags = kYearNextCreated;
        script.Clear();
        // The refused Confirm leaves the editor open, so the action has to reject it; without that
        // EditGoods would not return. The queued answer belongs to the message which Confirm opens
        // in between.
        script.Do([](QDialog& dlg) { static_cast<TFKala_NE&>(dlg).Confirm(); dlg.reject(); }).Answer(mrClose);
        QVERIFY(!EditGoods(nullptr, QStringLiteral("12-004-00000001")));
        QVERIFY(script.LastText().startsWith(QStringLiteral("سال مالي آتي ايجاد شده است")));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The picture file: 51,200 bytes pass, one more does not; a picture larger than the
    // web-shop size is refused; the bytes are kept in their kind (a GIF stays a GIF).
    void pictureLimits()
    {
        qxtest::DialogScript script;
        qxtest::Kept<double> h(&TCompanyOptions::ws_KalaHeight), wd(&TCompanyOptions::ws_KalaWidth);
        // A height of 0 stands for an option that was not set, and the width is narrowed to 16.
        // The pictures below are 8 high, so the width alone decides about them.
        SetCompanyOption(&TCompanyOptions::ws_KalaHeight, 0);  // unset: 320
        SetCompanyOption(&TCompanyOptions::ws_KalaWidth, 16);
        TFKala_NE d;
        // At 8 by 8 this picture is within the size limit, so the number of bytes is the one thing
        // that can refuse it.
        const QByteArray bmp = imageBytes(8, 8, "BMP");
        for (const int size : {51200, 51201}) {
            QTemporaryFile f(QDir::tempPath() + QStringLiteral("/XXXXXX.bmp"));
            QVERIFY(f.open());
            // Zero bytes are added behind the picture until the file has exactly the wanted size.
            // The picture can still be read, and 51200, which is 50 times 1024, is tested against
            // the very next value.
            f.write(bmp + QByteArray(size - bmp.size(), '\0'));
            // Closing writes the content out before the file is opened again by its name. The
            // temporary file itself stays until f goes out of scope at the end of the round.
            f.close();
            if (size > 51200)
                script.Answer(mrClose);
            QCOMPARE(d.LoadPictureFile(f.fileName()), size == 51200);
        }
        QCOMPARE(script.LastText(), QStringLiteral("حجم فایل انتخابی باید کمتر از 50 K باشد"));
        // The first round loaded its picture and the second was refused, yet the editor holds none
        // at this point. A refused file therefore also drops the picture loaded before it.
        QVERIFY(d.Picture().IsEmpty());
        QTemporaryFile wide(QDir::tempPath() + QStringLiteral("/XXXXXX.png"));
        QVERIFY(wide.open());
        // 17 pixels is one more than the allowed width of 16, while the height of 8 is well inside
        // its limit.
        wide.write(imageBytes(17, 8, "PNG"));
        wide.close();
        script.Answer(mrClose);
        QVERIFY(!d.LoadPictureFile(wide.fileName()));
        QCOMPARE(script.LastText(), QStringLiteral("سايز تصوير انتخابي با اندازه هاي تعيين شده در تنظيمات وب سايت فروشگاهي مطابقت ندارد"));
        QTemporaryFile gif(QDir::tempPath() + QStringLiteral("/XXXXXX.gif"));
        QVERIFY(gif.open());
        const QByteArray gifBytes = gifPixel();
        gif.write(gifBytes);
        gif.close();
        QVERIFY(d.LoadPictureFile(gif.fileName()));
        QCOMPARE(d.Picture().kind, QStringLiteral("gif"));
        // The comparison is of bytes, so the file must be kept as read. Decoding the picture and
        // writing it again would not pass.
        QCOMPARE(d.Picture().bytes, gifBytes);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The name cycle starts at pattern 4 and goes round all six; the print name cycles three.
    void nameAndPrintNameCycles()
    {
        TFKala_NE d;
        d.FormInit();
        QVERIFY(d.LookupGroup->SetKeyValue(QStringLiteral("12")));
        emit d.LookupGroup->Chosen();
        QVERIFY(d.LookupItem->SetKeyValue(QStringLiteral("12004")));
        QStringList names;
        // Seven calls for six patterns: the last must give the first name again, which shows that
        // the cycle closes.
        for (int i = 0; i < 7; ++i) {
            d.SuggestName();
            names << d.cxKalaName->text();
        }
        // Each pattern orders three parts separated by spaces, here the group, the section and a
        // part that is empty. The empty part leaves a double space in the middle, or a space at
        // the start or the end, and the comparison includes those spaces.
        QCOMPARE(names, (QStringList{"لوازم  برقی", "برقی  لوازم", "برقی لوازم ", " لوازم برقی", " برقی لوازم", "لوازم برقی ",
                                     "لوازم  برقی"}));
        // The name has a space on both sides, and the print names below contain it without them,
        // so it is trimmed first. The three patterns place it in the middle, at the end and at the
        // start; the fourth call repeats the first.
        d.cxKalaName->setText(QStringLiteral(" لامپ "));
        QStringList prints;
        for (int i = 0; i < 4; ++i) {
            d.SuggestPrintName();
            prints << d.cxKalaDesc->text();
        }
        QCOMPARE(prints, (QStringList{"لوازم لامپ برقی", "لوازم برقی لامپ", "لامپ لوازم برقی", "لوازم لامپ برقی"}));
        // A fresh editor, with no group, section or name. A print name typed by hand then stays as
        // it is when a suggestion is asked for.
        TFKala_NE e;
        e.cxKalaDesc->setText(QStringLiteral("دستی"));
        e.SuggestPrintName();
        QCOMPARE(e.cxKalaDesc->text(), QStringLiteral("دستی"));
    }

    // The group list by the branch role; one producer, one unit and one warehouse are chosen.
    void formInitByBranchRoleAndSingleChoices()
    {
        qxtest::Kept<TBranchRole> role(&TInstallation::BranchRole);
        // Leaves exactly one unit, one warehouse and one producer, the condition under which
        // FormInit chooses them by itself.
        w->year(QStringLiteral("DELETE FROM dbo.Unit1 WHERE U_Code1 = 2; DELETE FROM dbo.AnbarID WHERE A_Code = '102';"
                               "INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('62612345', 'تنها')"));
        // Of the two seeded groups, 12 and 96, a new goods item is offered one in the central
        // office and in an independent branch. A change in the branch lists both, as does an
        // installation with no branch role.
        const struct {
            TBranchRole role;
            TKalaFormKind kind;
            int groups;
        } cases[] = {{TBranchRole::CentralOffice, Fkala_New, 1},
                     {TBranchRole::IndependentBranch, Fkala_New, 1},
                     {TBranchRole::IndependentBranch, FKala_Edit, 2},
                     {TBranchRole::None, Fkala_New, 2}};
        for (const auto& c : cases) {
            SetInstallationValue(&TInstallation::BranchRole, c.role);
            TFKala_NE d(nullptr, {c.kind, false});
            d.FormKind = c.kind;
            d.FormInit();
            QCOMPARE(d.MsGroup.RecordCount(), c.groups);
            // The count of 1 does not tell which group was left, so the branch's case looks at its
            // code as well.
            if (c.role == TBranchRole::IndependentBranch && c.kind == Fkala_New)
                QCOMPARE(d.MsGroup.FieldByName(u"GI_Code").AsString(), QStringLiteral("96"));
            QCOMPARE(d.LookupSazandeh->KeyValue().toString(), QStringLiteral("62612345"));
            QCOMPARE(d.LookupUnit1->KeyValue().toInt(), 1);
            QCOMPARE(d.CheckedWarehouses(), QStringList{"101"});
        }
    }

    // Groups, sections and units from the editor: the rights record's entries in the main
    // edition and in the point-of-sale edition; the retail edition's own permission through
    // the hook; producers by their own entry everywhere.
    void relatedRecordsAndTheirRights()
    {
        qxtest::DialogScript script;
        const QString refusal = kOperationRefusal;
        // Builds the action for a group or section dialog. The name is captured by value because
        // the action runs later, when the dialog appears.
        const auto nameGroup = [](const QString& name) {
            return [name](QDialog& dlg) {
                auto& g = static_cast<TFGroupItem_NE&>(dlg);
                g.cxGIName->setText(name);
                g.Confirm();
            };
        };
        const auto unit = [](const QString& name, bool decimal, const QString& tax) {
            return [=](QDialog& dlg) {
                // The cast by reference throws std::bad_cast when the dialog that appears is not
                // the unit dialog, where a static cast would go on with a wrong type.
                auto& s = dynamic_cast<TFUnit_NE&>(dlg);
                s.NAME_UNIT->setText(name);
                s.Rg_Point->SetValue(decimal);
                s.Cx_TaxCode->setText(tax);
                s.Confirm();
            };
        };
        TFKala_NE d;
        d.FormInit();
        // A section without a group: the message, no dialog.
        script.Answer(mrClose);
        d.NewSection();
        QCOMPARE(script.LastText(), QStringLiteral("ابتدا گروه کالا را انتخاب کنيد"));
        QCOMPARE(d.focusWidget(), d.LookupGroup);
        // Main edition with the rights.
        script.Do(nameGroup(QStringLiteral("ابزار"))).Answer(mrClose);
        d.NewGroup();
        QCOMPARE(script.LastText(), QStringLiteral("گروه جديد ايجاد شد"));
        // The two seeded groups and the new one: the editor's list was reread after the creation,
        // without another FormInit.
        QCOMPARE(d.MsGroup.RecordCount(), 3);
        QVERIFY(d.LookupGroup->SetKeyValue(QStringLiteral("12")));
        emit d.LookupGroup->Chosen();
        QString preset;
        script.Do([&](QDialog& dlg) {
                  // Read before the dialog is filled, so the group was set by the editor, not by
                  // the test. The naming action is then run at once on the same dialog.
                  preset = static_cast<TFGroupItem_NE&>(dlg).LookupGroup->KeyValue().toString();
                  nameGroup(QStringLiteral("آشپزخانه"))(dlg);
              })
            .Answer(mrClose);
        d.NewSection();
        QCOMPARE(preset, QStringLiteral("12"));
        QCOMPARE(script.LastText(), QStringLiteral("کد بخش ايجاد شد"));
        // Section 12004 and the new one. Section 96001 is not counted, since the list holds the
        // sections of the chosen group.
        QCOMPARE(d.MsItem.RecordCount(), 2);
        // A unit through New_Unit: its decimal choice and tax identifier kept.
        script.Do(unit(QStringLiteral("کیلوگرم"), true, QStringLiteral("164"))).Answer(mrClose);
        d.NewUnit();
        QCOMPARE(script.LastText(), QStringLiteral("واحد جديد با موفقيت ايجاد شد"));
        QCOMPARE(text(QStringLiteral("SELECT PointFlag::text || '/' || Tax_UnitID FROM dbo.Unit1 WHERE Name = 'کیلوگرم'")),
                 QStringLiteral("true/164"));
        QCOMPARE(d.MsUnit1.RecordCount(), 3);
        // The unit must also be found in the data module's table, which other screens share, and
        // not just in the editor's own list.
        QVERIFY(FDM1->TUnit.Locate(u"Name", QStringLiteral("کیلوگرم")));
        QCOMPARE(d.focusWidget(), d.LookupUnit1);
        // The unit table's keys by name, in the editor's words.
        w->year(QStringLiteral(
            "CREATE FUNCTION dbo.tst_unitkey() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION USING ERRCODE = 'unique_violation', CONSTRAINT = NEW.Tax_UnitID, MESSAGE = 'dup'; END $$;"
            "CREATE TRIGGER tst_unitkey BEFORE INSERT ON dbo.Unit1 FOR EACH ROW WHEN (NEW.Tax_UnitID LIKE '%_Unit1') "
            "EXECUTE FUNCTION dbo.tst_unitkey()"));
        // The trigger above raises a unique violation whose constraint name is taken from the new
        // unit's tax identifier. Typing PK_Unit1 or IX_Unit1 into that box thus brings on either
        // violation at will, and the message must follow from the constraint's name.
        for (const auto& [key, message] : {std::pair{"PK_Unit1", "کد واحد نمي توان تکراري باشد"},
                                           std::pair{"IX_Unit1", "نام واحد نمي توان تکراري باشد"}}) {
            script.Do(unit(QStringLiteral("متر"), false, QString::fromLatin1(key))).Answer(mrClose);
            d.NewUnit();
            QCOMPARE(script.LastText(), QString::fromUtf8(message));
        }
        // init() resets rows and not the structure of the database, so the trigger has to be
        // dropped here. It goes before its function, which it depends on.
        w->year(QStringLiteral("DROP TRIGGER tst_unitkey ON dbo.Unit1; DROP FUNCTION dbo.tst_unitkey()"));
        // A producer.
        script.Do([](QDialog& dlg) {
                  auto& s = static_cast<TFSazandeh_NE&>(dlg);
                  s.EdName->setText(QStringLiteral("سازنده"));
                  s.EdMCode->setText(QStringLiteral("62612345"));
                  s.Confirm();
              })
            .Answer(mrClose);
        d.NewProducer();
        QCOMPARE(script.LastText(), QStringLiteral("سازنده جديد به درستي ايجاد شد"));
        QCOMPARE(d.MsSazandeh.RecordCount(), 1);

        // Without the rights: refused in the main and the point-of-sale editions.
        for (const char* edition : {"CORVANTISEN", "QXPOS"}) {
            // The editor d was made while the user had the rights. That the refusals appear now
            // shows that edition and rights are looked up at each call and not remembered from the
            // start.
            SetInstallationValue(&TInstallation::AppExeName, QString::fromLatin1(edition));
            w->LoggedIn(QStringLiteral("5000"), {"F_Kala"});
            script.Clear();
            // One answer for each of the four calls. No dialog for entering a record may open, and
            // the list of four refusals below would show it if one did.
            script.Answer(mrClose).Answer(mrClose).Answer(mrClose).Answer(mrClose);
            d.NewGroup();
            d.NewSection();
            d.NewUnit();
            d.NewProducer();
            QCOMPARE(script.Texts(), (QStringList{refusal, refusal, refusal, refusal}));
        }
        // The retail edition: the entries answer until the retail permission is hooked in;
        // then the permission decides for groups, sections and units (not producers).
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("RAVUDU"));
        script.Clear();
        script.Answer(mrClose);
        d.NewGroup();
        QCOMPARE(script.Texts(), QStringList{refusal});
        // The user still has no right to groups, so the hook alone allows the creation that
        // follows. The producer is refused all the same, since the hook does not speak for
        // producers.
        RavuduDefineRightPeer() = [] { return true; };
        script.Clear();
        script.Do(nameGroup(QStringLiteral("خرده"))).Answer(mrClose).Answer(mrClose);
        d.NewGroup();
        d.NewProducer();
        QCOMPARE(script.Texts(), (QStringList{"", "گروه جديد ايجاد شد", refusal}));
        // The opposite case: the user now has the rights for groups and units and the hook says
        // no. Both are refused, so a hook that is set overrides the rights record.
        w->LoggedIn(QStringLiteral("5000"), {"F_GroupItem", "F_Unit"});
        RavuduDefineRightPeer() = [] { return false; };
        script.Clear();
        script.Answer(mrClose).Answer(mrClose);
        d.NewGroup();
        d.NewUnit();
        QCOMPARE(script.Texts(), (QStringList{refusal, refusal}));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The tax identifier list: the words filter the names; taking a row fills code, name,
    // the tax choice and, when it differs from the two rates' sum, the tax rate.
    void theTaxIdentifierList()
    {
        qxtest::DialogScript script;
        TFKala_NE d;
        // The rates 6 and 4 add up to the 10 of the first row, so the split is kept. The second
        // row brings 9, which differs from the sum: the tax rate becomes 9 and the duty rate 0.
        d.Ed_TaxRate->setValue(6);
        d.Ed_DutyRate->setValue(4);
        script.Answer(mrClose);
        // The row is handed over directly, without the list and its search box, so this test
        // covers what happens after a row was picked.
        d.TakeTaxRow(QStringLiteral("2720000000011"), true, 10, QStringLiteral("لامپ کم مصرف"));
        QCOMPARE(script.LastText(), QStringLiteral("انتساب شناسه کالا بدرستی انجام شد ."));
        QCOMPARE(d.Ed_TaxRate->value(), 6.0);  // the sum equals: both kept
        QCOMPARE(d.Ed_DutyRate->value(), 4.0);
        script.Answer(mrClose);
        d.TakeTaxRow(QStringLiteral("2720000000028"), true, 9, QStringLiteral("پیچ"));
        QCOMPARE(d.Ed_TaxRate->value(), 9.0);
        QCOMPARE(d.Ed_DutyRate->value(), 0.0);
        QCOMPARE(d.Cx_TaxCode->text(), QStringLiteral("2720000000028"));
        QVERIFY(d.Ch_KalaHasTax->isChecked());
        QCOMPARE(d.cxPageControl1->currentWidget(), d.Tab6);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The opening-stock offer: asked only after the creation of a goods item without models,
    // of a domestic supplier, in the company's first year with the opening voucher not final,
    // while the opening-stock screens are registered.
    void theOpeningStockOffersConditions()
    {
        qxtest::Kept<bool> first(FDM0->ThisYearIsFirst);
        qxtest::Kept<int> num(&TCompanyOptions::FirstSanadNum);
        // Voucher number 1 is named as the opening voucher and then deleted, so that there is none
        // which could already be final.
        SetCompanyOption(&TCompanyOptions::FirstSanadNum, 1);
        w->year(QStringLiteral("DELETE FROM dbo.HeadS WHERE M_Num = 1"));
        FDM0->ThisYearIsFirst = true;
        // The first argument tells whether the goods item has models, the second whether its
        // supplier is domestic. The lines that follow change one condition at a time and expect no
        // offer.
        QVERIFY(OpeningStockOffered(false, true));
        QVERIFY(!OpeningStockOffered(true, true));
        QVERIFY(!OpeningStockOffered(false, false));
        FDM0->ThisYearIsFirst = false;
        QVERIFY(!OpeningStockOffered(false, true));
        FDM0->ThisYearIsFirst = true;
        // Without the screens registered nothing is asked.
        qxtest::DialogScript script;
        QStringList opened;
        // Makes a goods item through the editor. The extra answer is queued only when the offer is
        // expected, because an answer left over, or one missing, would upset the dialogs that come
        // next.
        const auto create = [&](const QString& name, bool asked) {
            script.Do([name](QDialog& dlg) {
                      auto& d = static_cast<TFKala_NE&>(dlg);
                      fillMinimal(d, name);
                      d.SetWarehouseChecked(QStringLiteral("101"), true);
                      d.Confirm();
                  })
                .Answer(mrClose);
            if (asked)
                script.Answer(mrYes);
            // The last argument is called with the code when the offer is accepted. It records the
            // code in place of opening a screen.
            return NewGoods(nullptr, false, {}, {}, [&opened](const QString& k) { opened << k; });
        };
        // This creation has to come before the two registrations below, as no line here takes a
        // registration back. For the same reason the test that follows, which registers the same
        // names, must stay after this one.
        QCOMPARE(create(QStringLiteral("یک"), false).size(), 1);
        QCOMPARE(script.Texts(), (QStringList{"", kMsgKalaCreated}));  // the editor and the creation message only
        // The offer asks whether the names are registered. These factories may return null because
        // the callback given to NewGoods stands in for the screen.
        RegisterForm(QStringLiteral("TFBYearKala"), [](QWidget*) -> QWidget* { return nullptr; });
        RegisterForm(QStringLiteral("TFBYearKala_NE"), [](QWidget*) -> QWidget* { return nullptr; });
        script.Clear();
        QCOMPARE(create(QStringLiteral("دو"), true), QStringList{"12-004-00000002"});
        QCOMPARE(script.Texts().last(), QStringLiteral("کالاي مورد نظر به درستي ايجاد شد!\r\n"
                                                       "آيا مايل هستيد در صورتي که کالا داراي موجودي اوليه باشد ، هماکنون موجودي را مقدار دهي نماييد؟"));
        QCOMPARE(opened, QStringList{"12-004-00000002"});
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A goods item made in goods management while its name filter hides it: the opening
    // stock offered after the creation opens on that goods item, not on a message that it
    // changed on the network.
    void theOpeningStockOfAGoodsItemTheFilterHides()
    {
        qxtest::Kept<bool> first(FDM0->ThisYearIsFirst);
        qxtest::Kept<bool> active(FDM0->ThisYearIsActive);
        qxtest::Kept<int> num(&TCompanyOptions::FirstSanadNum);
        SetCompanyOption(&TCompanyOptions::FirstSanadNum, 1);
        w->year(QStringLiteral("DELETE FROM dbo.HeadS WHERE M_Num = 1"));
        FDM0->ThisYearIsFirst = FDM0->ThisYearIsActive = true;
        QStringList openedOn;
        for (const char* name : {"TFBYearKala", "TFBYearKala_NE"}) {
            // The name is registered twice, as a plain form and as a screen that is opened with a
            // goods item. The second notes the code it was given and returns an empty dialog,
            // which the last step of the script rejects.
            RegisterForm(QString::fromLatin1(name), [](QWidget*) -> QWidget* { return nullptr; });
            RegisterScreenWith<TGoodsItemOpen>(QString::fromLatin1(name), [&openedOn](QWidget* owner, const TGoodsItemOpen& g) -> QWidget* {
                openedOn << g.code;
                return new QDialog(owner);
            });
        }
        qxtest::DialogScript script;
        // The first goods item is made outside the screen and its offer is declined, so the screen
        // later opens with one row and openedOn is still empty.
        script.Do([](QDialog& dlg) {
                  auto& d = static_cast<TFKala_NE&>(dlg);
                  fillMinimal(d, QStringLiteral("یک"));
                  d.SetWarehouseChecked(QStringLiteral("101"), true);
                  d.Confirm();
              })
            .Answer(mrClose)
            .Answer(mrNo);
        QCOMPARE(NewGoods(nullptr, false).size(), 1);

        TFKala f;
        f.show();
        // Keys are acted on as shortcuts by the active window, so the test waits for the
        // activation before it presses any.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_F8);
        // Persian letters have no Latin key code for keyClicks to use, so each is sent as an
        // unknown key that carries its text. Typing them one by one makes the name filter work as
        // it does for a person.
        for (const QChar c : QStringLiteral("یک"))
            QTest::sendKeyEvent(QTest::Click, f.E_Name, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(f.TKalaId.RecordCount(), 1);
        script.Clear();
        // The new name does not match the filter typed above, so the row would be hidden after the
        // creation. The answers are, in order, the creation message, Yes to the offer, and the
        // closing of the stock dialog.
        script.Do([](QDialog& dlg) {
                  auto& d = static_cast<TFKala_NE&>(dlg);
                  fillMinimal(d, QStringLiteral("دو"));
                  d.SetWarehouseChecked(QStringLiteral("101"), true);
                  d.Confirm();
              })
            .Answer(mrClose)
            .Answer(mrYes)
            .Reject();
        QVERIFY(f.B_New->isEnabled());
        // Showing the dialogs may have moved the activation, so it is asked for again before the
        // key is sent to the grid.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Grid->setFocus();
        QTest::keyClick(f.Grid, Qt::Key_F2);   // "جديد" carries a menu: its key makes one
        // The code is read from the database by name, independently of what the screen shows. The
        // checks print the recorded texts, because a wrong dialog on the way is the likeliest
        // cause of a failure.
        const QString made = w->yearValue(QStringLiteral("SELECT K_Code FROM dbo.KalaId WHERE K_Name1 = 'دو'")).toString();
        QVERIFY2(!made.isEmpty(), qPrintable(script.Texts().join(u'|') + QString::number(script.PendingAnswers())));
        QVERIFY2(!script.Texts().contains(QStringLiteral("کالاي مورد نظر در شبکه دچار تغييراتي شده است.")), qPrintable(script.Texts().join(u'|')));
        QVERIFY2(openedOn == QStringList{made}, qPrintable(script.Texts().join(u'|')));
        QVERIFY(script.Unexpected().isEmpty());
        // The screen itself must also stand on the new goods item, which is possible only if the
        // filter no longer hides it.
        QCOMPARE(f.TKalaId.FieldByName(u"K_Code").AsString(), made);
    }

    // The purchase price takes 14 digits, refuses a fifteenth with the amount box's message,
    // and shows the longest price whole at the editor's own size.
    void thePriceTakesFourteenDigitsShownWhole()
    {
        TFKala_NE d;
        d.FormInit();
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // The page is brought to the front and the editor is shown so that the layout gives the
        // box its real width, which is measured at the end.
        d.cxPageControl1->setCurrentWidget(d.Tab1);
        d.K_PriceKh->setFocus();
        d.K_PriceKh->clear();
        qxtest::DialogScript script;
        script.Answer(mrOk);
        // Fifteen digits are typed one after another. The last is refused with the message and the
        // first fourteen remain as the value.
        QTest::keyClicks(d.K_PriceKh, QStringLiteral("123456789012345"));
        QVERIFY2(script.Texts() == QStringList{ui::kMsgAmountTooLong}, qPrintable(script.Texts().join(u'|') + script.Unexpected().join(u'|')));
        QCOMPARE(d.K_PriceKh->Value(), Currency::FromString(QStringLiteral("12345678901234")));
        const QString longest = d.K_PriceKh->Format(Currency::FromString(QStringLiteral("99999999999999")));
        // The text is measured in the box's own font against the space inside its frame, and must
        // be narrower than that space.
        QVERIFY2(d.K_PriceKh->contentsRect().width() > d.K_PriceKh->fontMetrics().horizontalAdvance(longest),
                 qPrintable(QString::number(d.K_PriceKh->width())));
    }

    // The makers: the barcode goes into the user code too, the technical-code button leaves a
    // filled code alone, and the second unit is listed from Unit2.
    void theMakersAndTheSecondUnit()
    {
        // Unit2 gets names that Unit1 does not have. Finding them, and not finding a name from
        // Unit1, shows which table the second list reads.
        w->year(QStringLiteral("DELETE FROM dbo.Unit2; INSERT INTO dbo.Unit2 (U_Code2, Name) VALUES (5, 'بسته'), (6, 'جعبه');"
                               "INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('62612345', 'سازنده')"));
        qxtest::DialogScript script;
        TFKala_NE d;
        d.FormInit();
        d.show();
        QCOMPARE(d.LookupUnit2->count(), 2);
        QVERIFY(d.LookupUnit2->findText(QStringLiteral("بسته")) >= 0 && d.LookupUnit2->findText(QStringLiteral("جعبه")) >= 0);
        QVERIFY(d.LookupUnit2->findText(QStringLiteral("عدد")) < 0);
        QVERIFY(d.LookupUnit2->SetKeyValue(5));

        QVERIFY(d.LookupSazandeh->SetKeyValue(QStringLiteral("62612345")));
        QTest::mouseClick(d.dxButton3, Qt::LeftButton);
        // The producer's 62612345 and item number 0001 make twelve digits. Those in odd places add
        // up to 18, those in even places to 12, which counts three times: 18 + 36 = 54, and 6 more
        // reach 60. Hence the check digit 6.
        QCOMPARE(d.cxBarCode->text(), QStringLiteral("6261234500016"));  // item 0001, check digit 6
        QCOMPARE(d.CxKalaCodeUser->text(), QStringLiteral("6261234500016"));

        d.CxKalaCodeFani->setText(QStringLiteral("777"));
        QTest::mouseClick(d.B_CodeFani, Qt::LeftButton);
        QCOMPARE(d.CxKalaCodeFani->text(), QStringLiteral("777"));
        d.CxKalaCodeFani->clear();
        QTest::mouseClick(d.B_CodeFani, Qt::LeftButton);
        // No goods item exists in this test, so this is the first number that the button gives out
        // once the box is empty.
        QCOMPARE(d.CxKalaCodeFani->text(), QStringLiteral("10001"));
        QVERIFY(script.Unexpected().isEmpty());
        QVERIFY(script.Texts().isEmpty());
    }

    // The keys that walk the prices, rates, note, thickness and tax name,
    // and the weight field: a negative weight refused with its message, a typed valid weight
    // confirms the dialog when the field is left.
    void theWalkingKeysAndTheWeight()
    {
        // Set before the editor is made and initialised, so that it is in force when the editor
        // decides whether to show the thickness.
        SetInstallationValue(&TInstallation::BusinessKind, 4);  // the thickness is shown
        qxtest::DialogScript script;
        TFKala_NE d;
        d.FormInit();
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Wrong steps are collected as pairs of names and judged together at the end, so that one
        // run lists all of them where a QCOMPARE would stop at the first.
        QStringList wrong;
        const auto walks = [&](QWidget* from, Qt::Key key, QWidget* to) {
            from->setFocus();
            QTest::keyClick(from, key);
            if (d.focusWidget() != to)
                wrong << from->objectName() + u'>' + (d.focusWidget() ? d.focusWidget()->objectName() : QString());
        };
        d.cxPageControl1->setCurrentWidget(d.Tab1);
        walks(d.K_PriceKh, Qt::Key_Down, d.K_PriceFo);
        walks(d.K_PriceFo, Qt::Key_Down, d.K_PriceRavudu);
        walks(d.K_PriceRavudu, Qt::Key_Down, d.K_PriceFo2);
        walks(d.K_PriceFo2, Qt::Key_Down, d.B_Ok);  // the tax choice is off until the supply is chosen
        // The choice goes to 1 and back to 0, so that it really changes and the editor sets its
        // tax panel accordingly.
        d.Rz_PKind->SetItemIndex(1);
        d.Rz_PKind->SetItemIndex(0);  // own supply: the tax panel is on
        QVERIFY(d.Ch_KalaHasTax->isEnabled());
        // From the same box Down now goes to the tax choice, while Enter goes straight to the
        // confirm button.
        walks(d.K_PriceFo2, Qt::Key_Down, d.Ch_KalaHasTax);
        walks(d.K_PriceFo2, Qt::Key_Return, d.B_Ok);
        d.Ch_KalaHasTax->setChecked(true);
        d.Ed_TaxRate->setEnabled(true);  // the rates come from the tax identifier; the keys as they were
        d.Ed_DutyRate->setEnabled(true);
        walks(d.Ed_TaxRate, Qt::Key_Down, d.Ed_DutyRate);
        walks(d.Ed_DutyRate, Qt::Key_Down, d.B_Ok);
        walks(d.Ed_TaxRate, Qt::Key_Return, d.Ed_DutyRate);
        d.cxPageControl1->setCurrentWidget(d.Tab4);
        walks(d.Cx_Note, Qt::Key_Return, d.Cx_KWeight);
        QVERIFY(d.Cx_Note->toPlainText().isEmpty());  // Enter moved on, it wrote no line
        d.cxPageControl1->setCurrentWidget(d.Tab6);
        walks(d.Cx_TaxName, Qt::Key_Return, d.Cx_TaxCode);
        d.cxPageControl1->setCurrentWidget(d.Tab1);
        QVERIFY(d.CxThickness->isVisible());
        walks(d.CxThickness, Qt::Key_Return, d.CxHasDimension);
        walks(d.CxHasDimension, Qt::Key_Return, d.cxKalaName);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
        QVERIFY(script.Texts().isEmpty());

        // The weight.
        d.Ch_KalaHasTax->setChecked(false);
        // Counts how often the dialog is accepted. The result code alone could not show that
        // leaving the weight confirms once and not twice.
        int accepted = 0;
        connect(&d, &QDialog::accepted, &d, [&accepted] { ++accepted; });
        d.cxPageControl1->setCurrentWidget(d.Tab4);
        // The spin box keeps its line edit protected, so it is fetched as a child. It is used to
        // select the old text, which the typed digits then replace.
        auto* weightText = d.Cx_KWeight->findChild<QLineEdit*>();
        QVERIFY(weightText);
        d.Cx_KWeight->setFocus();
        weightText->selectAll();
        // The answer must be waiting before the focus moves, because the message opens while the
        // field is being left. Afterwards the weight is 0 and the focus is back in the field.
        script.Answer(mrClose);
        QTest::keyClicks(d.Cx_KWeight, QStringLiteral("-2"));
        d.Cx_Note->setFocus();  // leaving the field
        QCOMPARE(script.LastText(), QStringLiteral("وزن کالا نمي تواند کوچکتر از صفر باشد"));
        QCOMPARE(d.Cx_KWeight->value(), 0.0);
        QCOMPARE(d.focusWidget(), d.Cx_KWeight);
        QVERIFY(d.isVisible());
        // Leaving without typing confirms nothing; leaving for Cancel neither.
        d.Cx_Note->setFocus();
        d.Cx_KWeight->setFocus();
        QVERIFY(d.isVisible());
        weightText->selectAll();
        QTest::keyClicks(d.Cx_KWeight, QStringLiteral("2"));
        // A valid weight was typed this time, so leaving would confirm if the focus went
        // elsewhere. Moving to the cancel button must not.
        d.B_Cancel->setFocus();
        QVERIFY(d.isVisible());
        QCOMPARE(accepted, 0);
        d.Cx_KWeight->setFocus();
        // Leaving the field runs the confirmation with its checks, so the entry has to be complete
        // by now. The signals emitted here also move the focus and may open lists, which is why
        // the window is activated again below.
        fillMinimal(d, QStringLiteral("وزنی"));
        d.SetWarehouseChecked(QStringLiteral("101"), true);
        while (QWidget* popup = QApplication::activePopupWidget())  // a list the choices opened
            popup->close();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.cxPageControl1->setCurrentWidget(d.Tab4);
        d.Cx_KWeight->setFocus();
        weightText->selectAll();
        QTest::keyClicks(d.Cx_KWeight, QStringLiteral("3"));
        d.Cx_Note->setFocus();
        QVERIFY2(!d.isVisible(), qPrintable(script.Texts().join(u'|') + u'|' + script.Unexpected().join(u'|') + u'|'
                                            + QString::number(d.Cx_KWeight->value()) + u'|' + weightText->text() + u'|'
                                            + (d.focusWidget() ? d.focusWidget()->objectName() : QString())));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(accepted, 1);
        QCOMPARE(d.Cx_KWeight->value(), 3.0);
        // The one text is the refusal of the negative weight. The final confirmation asked nothing
        // and reported nothing.
        QCOMPARE(script.Texts().size(), 1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Keys: Ctrl+1..5 go to their pages; Esc asks when a code is filled and something was
    // changed since the editor was shown, and No keeps it open.
    void keys()
    {
        qxtest::DialogScript script;
        {
            // Shown with a code and left at once: nothing to lose, nothing asked.
            TFKala_NE untouched;
            untouched.FormInit();
            // The code is filled in before the editor is shown, and so counts as part of the
            // starting state. Further down the same code is set after showing, counts as a change,
            // and Esc asks.
            untouched.cxKalaCode->setText(QStringLiteral("12-004-00000001"));
            untouched.show();
            QTest::keyClick(&untouched, Qt::Key_Escape);
            QVERIFY(!untouched.isVisible());
            // Esc ends with mrAbort and not with the ordinary rejected result, so a caller can
            // tell the two apart.
            QCOMPARE(untouched.result(), int(mrAbort));
            QCOMPARE(script.ShownDialogs().size(), 0);
        }
        TFKala_NE d;
        d.FormInit();
        d.show();
        QTest::keyClick(&d, Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(d.cxPageControl1->currentWidget(), d.Tab4);
        QTest::keyClick(&d, Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(d.cxPageControl1->currentWidget(), d.Tab5);
        QTest::keyClick(&d, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(d.cxPageControl1->currentWidget(), d.Tab1);
        d.cxKalaCode->setText(QStringLiteral("12-004-00000001"));
        script.Answer(mrNo);
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QCOMPARE(script.LastText(), QStringLiteral("تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"));
        script.Answer(mrYes);
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(mrAbort));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The producer, goods group and label layout dialogs: with nothing typed Esc closes with
    // abort and asks nothing; with a name typed Esc asks, No keeps the dialog, and the cancel
    // button then closes it without asking.
    void escapeAsksWhileANameIsTyped_data()
    {
        // The number selects the dialog in the test below: 0 the producer, 1 the goods group, 2
        // the label layout. The list of names has to keep that order. Three dialogs, each empty
        // and typed, make six rows.
        QTest::addColumn<int>("dialog");
        QTest::addColumn<bool>("typed");
        const char* const names[] = {"producer", "goods group", "label layout"};
        for (int i = 0; i < 3; ++i) {
            QTest::newRow(qPrintable(QStringLiteral("%1, empty").arg(QLatin1String(names[i])))) << i << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, typed").arg(QLatin1String(names[i])))) << i << true;
        }
    }

    void escapeAsksWhileANameIsTyped()
    {
        QFETCH(int, dialog);
        QFETCH(bool, typed);
        // Held by the common base class, through which the test shows, closes and cancels the
        // dialog. The concrete type is needed just long enough to reach the box that holds the
        // name.
        std::unique_ptr<TEditDialog> d;
        QLineEdit* name = nullptr;
        if (dialog == 0) {
            auto* p = new TFSazandeh_NE;
            name = p->EdName;
            d.reset(p);
        } else if (dialog == 1) {
            auto* g = new TFGroupItem_NE;
            name = g->cxGIName;
            d.reset(g);
        } else {
            auto* l = new TF_PatternLabel_NE;
            name = l->E_PatName;
            d.reset(l);
        }
        qxtest::DialogScript script;
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        if (!typed) {
            QTest::keyClick(d.get(), Qt::Key_Escape);
            QVERIFY(!d->isVisible());
            QCOMPARE(d->result(), int(mrAbort));
            QVERIFY(script.ShownDialogs().isEmpty());
            return;
        }
        QTest::keyClicks(name, QStringLiteral("ab"));
        script.Answer(mrNo);
        QTest::keyClick(d.get(), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        // The text was typed key by key after the dialog was shown, so the dialog regards it as
        // unsaved and asks.
        QCOMPARE(script.Texts(), QStringList{kMsgAskLeaveUnsaved});
        QTest::mouseClick(d->B_Cancel, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        // The cancel button gives Rejected, where Esc on an empty dialog gave mrAbort. The count
        // of one text shows that the button added no second question, although the name is still
        // typed.
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(script.Texts().size(), 1);
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstGoodsEditor)
#include "tst_goods_editor.moc"
