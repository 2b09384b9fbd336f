// The goods screen's three dialogs as a person uses them: the secondary codes (each status of
// Add_KalaOCode with its message and activity entry, the deletion, the list of every code
// with its two filters), the change of group and section of the ticked goods, and the web
// fields (a goods item without a web row, a rating of 4.5 stored, a refusal keeping the old
// rating, the pictures kept as their bytes and kinds, a stored kind the dialog cannot show);
// and the server's check of each procedure's right.

#include "core/UAccess.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "goods/UChangeGIKala.h"
#include "goods/UKala.h"
#include "goods/UKalaOCode.h"
#include "goods/UPictureBox.h"
#include "goods/UkalaWeb_NE.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAction>
#include <QBuffer>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString kNoRight = QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\n"
                                        "لطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد");

// The goods of every class: two sections of group 12, three goods items with every kind of
// code, a secondary code of the first.
const char* const kGoods =
    "DELETE FROM dbo.Kala_WebProp; DELETE FROM dbo.KalaOCode; DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId;"
    "DELETE FROM dbo.GI_Kala; DELETE FROM dbo.Unit1; DELETE FROM dbo.UsersActivity;"
    "UPDATE dbo.Users SET Vi_Kala = 'ALL' WHERE User_code = '5000';"
    "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم', 1), ('13', 'ابزار', 1);"
    "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12001', 'برقی', '12', 2),"
    " ('12002', 'آشپزخانه', '12', 2), ('13001', 'دستی', '13', 2);"
    "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'عدد');"
    "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, Barcode, K_CodeFani, K_WebView, K_WebRate) VALUES"
    " ('12-001-00000001', 'لامپ کم مصرف', '12001', 1, 'U100', '6260001', 'F1', true, 2),"
    " ('12-002-00000001', 'قابلمه', '12002', 1, 'U200', '6260002', NULL, true, 3),"
    " ('12-002-00000002', 'کتری', '12002', 1, NULL, NULL, NULL, false, 1);"
    "INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('OC-9', '12-001-00000001');";

// A 1×1 GIF: Qt reads it but writes none, so its bytes can only be kept.
QByteArray gifBytes()
{
    return QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
}

QByteArray pngBytes(QColor c)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(c);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

using qxtest::Column;

} // namespace

class TstGoodsCodesWeb : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> visKala_{&TSession::VisKala};

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("goodscodes"));
        w->LoggedIn(QStringLiteral("5000"), {"F_Kala"});
        FDM0->ThisYearIsActive = true;
        RegisterForm(QStringLiteral("TFKala_NE"), [](QWidget* owner) -> QWidget* { return new QDialog(owner); });
        RegisterKalaOCode();
        RegisterChangeGIKala();
        RegisterKalaWeb();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        SetSessionValue(&TSession::VisKala, QStringLiteral("5000"));
        w->year(QString::fromUtf8(kGoods));
    }

    // Each status of Add_KalaOCode shows its message; a success is listed, recorded and
    // clears the box, a refusal keeps the text selected.
    void secondaryCodesEachResult()
    {
        struct Case {
            const char* code;
            int status;
            const char* message;
        };
        const Case cases[] = {
            {"", 0, "کد مورد نظر را وارد نمائيد."},
            {"12-001-00000001", -1, "کد وارد شده،بعنوان کد براي کالايي استفاده شده است."},
            {"F1", -2, "کد وارد شده،بعنوان کد فني براي کالايي استفاده شده است."},
            {"U100", -3, "کد وارد شده،بعنوان کد کاربر براي کالايي استفاده شده است."},
            {"6260001", -4, "کد وارد شده،بعنوان بارکد براي کالايي استفاده شده است."},   // another item's barcode
            {"OC-9", -5, "کد وارد شده،بعنوان کد براي کالايي استفاده شده است."},         // another item's secondary code
            {"OC-1", 1, "ايجاد کد کالا بدرستي انجام شد."},
            {"OC-1", -5, "کد وارد شده،بعنوان کد براي کالايي استفاده شده است."},         // the same code twice
            {"0123456789012345678901234567890", -10, "اشکال در ايجاد کد کالا"},       // longer than 30 (typed past the box)
        };
        qxtest::DialogScript script;
        TFKalaOCode d;
        d.setProperty("Page", QStringLiteral("Tb_New"));
        d.setProperty("Selected_KCode", QStringLiteral("12-002-00000001"));
        d.setProperty("KalaName", QStringLiteral("قابلمه"));
        d.FormShow();
        QCOMPARE(d.windowTitle(), QStringLiteral("افزودن کد فرعي به کالا"));
        QCOMPARE(d.L_KalaName->text(), QStringLiteral("قابلمه"));
        for (const Case& c : cases) {
            script.Clear();
            script.Answer(mrOk);
            d.Cx_KalaCode->setMaxLength(40);
            d.Cx_KalaCode->setText(QString::fromLatin1(c.code));
            QTest::keyClick(d.Cx_KalaCode, Qt::Key_Return);
            QCOMPARE(script.Texts(), QStringList{QString::fromUtf8(c.message)});
            if (c.status == 1) {
                QVERIFY(d.Cx_KalaCode->text().isEmpty());
            } else if (*c.code) {
                QCOMPARE(d.Cx_KalaCode->selectedText(), QString::fromLatin1(c.code));
            }
        }
        QCOMPARE(Column(d.MsOCode, u"K_OCode"), QStringList{QStringLiteral("OC-1")});
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_OCode || '>' || K_Code, ',' ORDER BY K_OCode) FROM dbo.KalaOCode")),
                 QStringLiteral("OC-1>12-002-00000001,OC-9>12-001-00000001"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ac_Kind || ':' || Ac_Desc || ':' || Ref_Nu, ',') FROM dbo.UsersActivity")),
                 QStringLiteral("1:کد فرعی:OC-1(12-002-00000001)"));
        // A goods item's new code is checked against the secondary codes the server keeps.
        QCOMPARE(count(QStringLiteral("SELECT dbo.Edit_Kala('12-002-00000002', 'کتری', 1, Barcode => 'OC-1')")), -13);
    }

    // The row's delete cell (or F3) asks; No keeps the code, Yes deletes it with its message
    // and activity; the last code gone leaves an empty list and the goods item. Its first
    // showing reads the item's codes, and its grids take the company's grid style.
    void secondaryCodeDeletion()
    {
        w->year(QStringLiteral("INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('OC-2', '12-002-00000001')"));
        qxtest::DialogScript script;
        qxtest::HouseGridStyle style;
        TFKalaOCode d;
        d.KalaCode = QStringLiteral("12-002-00000001");
        d.show();
        QCOMPARE(d.MsOCode.RecordCount(), 1);
        QCOMPARE(qxtest::UnstyledGrids(d), QStringList{});
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.Cx_KalaCode));
        qxtest::SaveScreenshot(d, QStringLiteral("screen-FKalaOCode"));
        script.Answer(mrNo);
        QTest::keyClick(d.G_OCode, Qt::Key_F3);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("آيا مطمئن به حذف هستيد؟")});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaOCode")), 2);
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        const QModelIndex del = d.G_OCode->model()->index(0, d.G_OCode->ModelColumn(QStringLiteral("Del")));
        emit d.G_OCode->clicked(del);
        QCOMPARE(script.LastText(), QStringLiteral("حذف بدرستي انجام شد."));
        QCOMPARE(d.MsOCode.RecordCount(), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaOCode WHERE K_Code = '12-002-00000001'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE K_Code = '12-002-00000001'")), 1);
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind || ':' || Ac_Desc || ':' || Ref_Nu FROM dbo.UsersActivity")),
                 QStringLiteral("3:حذف کد فرعی:OC-2(12-002-00000001)"));
        // With no row, F3 asks nothing.
        script.Clear();
        QTest::keyClick(d.G_OCode, Qt::Key_F3);
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    // The list of every code: the name box filters by the search pattern, the code box by
    // the code, typing in one empties the other; Down in the name box goes to the code box;
    // Esc closes with OK. The goods screen's two items open the two pages.
    void secondaryCodeListAndItems()
    {
        w->year(QStringLiteral("INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('AB-1', '12-002-00000001'), ('AB-2', '12-002-00000002')"));
        {
            TFKalaOCode d;
            d.setProperty("Page", QStringLiteral("Tb_Search"));
            d.show();
            QCOMPARE(d.windowTitle(), QStringLiteral("ليست کدهاي فرعي"));
            QCOMPARE(d.Pages->currentWidget(), d.Tb_Search);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.Cx_Name));
            QCOMPARE(d.MsAllOCode.RecordCount(), 3);
            QTest::keyClicks(d.Cx_OCode, QStringLiteral("AB"));
            QCOMPARE(Column(d.MsAllOCode, u"K_OCode"), (QStringList{"AB-1", "AB-2"}));   // by goods name
            // A name in the comparison form of Persian text ("ك" for "ک").
            d.Cx_Name->setText(QStringLiteral("كتری"));
            emit d.Cx_Name->textEdited(d.Cx_Name->text());
            QVERIFY(d.Cx_OCode->text().isEmpty());
            QCOMPARE(Column(d.MsAllOCode, u"K_OCode"), QStringList{QStringLiteral("AB-2")});
            d.Cx_Name->setFocus();
            QTest::keyClick(d.Cx_Name, Qt::Key_Down);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.Cx_OCode));
            QTest::keyClick(&d, Qt::Key_Escape);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        // From the goods screen: the first page for the focused goods item, the list.
        qxtest::DialogScript script;
        TFKala f;
        QVERIFY(f.TKalaId.Locate(u"K_Code", QStringLiteral("12-002-00000001")));
        QVERIFY(f.Item(QStringLiteral("A_NewOCode"))->isEnabled());
        QString seen;
        script.Do([&](QDialog& d) {
            auto& o = static_cast<TFKalaOCode&>(d);
            seen = o.windowTitle() + u'|' + o.KalaCode + u'|' + o.KalaName + u'|' + QString::number(o.MsOCode.RecordCount());
            d.accept();
        });
        f.Item(QStringLiteral("A_NewOCode"))->trigger();
        QCOMPARE(seen, QStringLiteral("افزودن کد فرعي به کالا|12-002-00000001|قابلمه|1"));
        script.Do([&](QDialog& d) {
            seen = d.windowTitle();
            d.accept();
        });
        f.Item(QStringLiteral("A_OCodes"))->trigger();
        QCOMPARE(seen, QStringLiteral("ليست کدهاي فرعي"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The dialog: no section refused; a group enables its sections; Ctrl+S does nothing;
    // Ctrl+P asks, No stays, Yes gives the section; Esc cancels.
    void changeGroupDialog()
    {
        qxtest::DialogScript script;
        TFChangeGIKala d;
        d.show();
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxGroup));
        QVERIFY(!d.CxItem->isEnabled());
        QCOMPARE(d.CxGroup->count(), 2);
        script.Answer(mrOk);
        QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.LastText(), QStringLiteral("بخش مورد نظر را انتخاب نمائيد"));
        QVERIFY(d.CxGroup->SetKeyValue(QStringLiteral("12")));
        emit d.CxGroup->Chosen();
        QVERIFY(d.CxItem->isEnabled());
        QCOMPARE(d.CxItem->count(), 2);
        QVERIFY(d.CxItem->SetKeyValue(QStringLiteral("12002")));
        script.Clear();
        QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(script.ShownDialogs().isEmpty());
        script.Answer(mrNo);
        QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.LastText(), QStringLiteral("آيا مطمئن به تغيير گروه و بخش کالا مي باشد؟"));
        QVERIFY(d.isVisible() && d.SelectedGiCode.isEmpty());
        script.Answer(mrYes);
        d.B_Ok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.property("SelectedGiCode").toString(), QStringLiteral("12002"));
        // Clearing the group clears and disables the sections.
        d.CxGroup->setCurrentIndex(-1);
        emit d.CxGroup->Chosen();
        QVERIFY(!d.CxItem->isEnabled() && !d.CxItem->HasChoice());
    }

    // The goods screen moves the ticked goods into the chosen section: their codes stay,
    // each is recorded; with none ticked the success is told and nothing changes.
    void changeGroupOfTickedGoods()
    {
        qxtest::DialogScript script;
        TFKala f;
        f.show();
        QVERIFY(!f.Item(QStringLiteral("A_ChangeGI"))->isEnabled());   // only while goods are ticked
        auto chooseSection = [](const char* group, const char* section) {
            return [group, section](QDialog& dlg) {
                auto& d = static_cast<TFChangeGIKala&>(dlg);
                d.CxGroup->SetKeyValue(QString::fromLatin1(group));
                emit d.CxGroup->Chosen();
                d.CxItem->SetKeyValue(QString::fromLatin1(section));
                d.Confirm();
            };
        };
        f.SetSelectionMode(true);
        QVERIFY(f.Item(QStringLiteral("A_ChangeGI"))->isEnabled());
        f.SetMark(QStringLiteral("12-001-00000001"), true);
        f.SetMark(QStringLiteral("12-002-00000002"), true);
        script.Do(chooseSection("13", "13001")).Answer(mrYes).Answer(mrOk);
        f.Item(QStringLiteral("A_ChangeGI"))->trigger();
        QCOMPARE(script.LastText(), QStringLiteral("عمليات با موفقيت انجام شد."));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '>' || K_GI, ',' ORDER BY K_Code) FROM dbo.KalaId")),
                 QStringLiteral("12-001-00000001>13001,12-002-00000001>12002,12-002-00000002>13001"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ac_Kind || ':' || Ac_Desc || ':' || Ref_Nu, ',' ORDER BY Ref_Nu) "
                                     "FROM dbo.UsersActivity")),
                 QStringLiteral("2:تغییر گروه و بخش کالا:12-001-00000001,2:تغییر گروه و بخش کالا:12-002-00000002"));
        QVERIFY(!f.SelectionMode());
        // The moved item is found by its old code and shows its new section.
        QVERIFY(f.TKalaId.Locate(u"K_Code", QStringLiteral("12-001-00000001")));
        QCOMPARE(f.TKalaId.FieldByName(u"K_GI").AsString(), QStringLiteral("13001"));
        // None ticked: the dialog and the message, nothing moved.
        f.SetSelectionMode(true);
        script.Clear();
        script.Do(chooseSection("12", "12001")).Answer(mrYes).Answer(mrOk);
        f.Item(QStringLiteral("A_ChangeGI"))->trigger();
        QCOMPARE(script.LastText(), QStringLiteral("عمليات با موفقيت انجام شد."));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE K_GI = '12001'")), 0);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A goods item without a web row opens empty with the rating 1; 4.5 and the pictures
    // are stored with their kinds (the GIF's bytes as they were) once the procedure says 1;
    // the next opening shows them again.
    void webFieldsLoadAndSave()
    {
        QTemporaryDir dir;
        const QString gif = dir.filePath(QStringLiteral("small.gif"));
        {
            QFile f(gif);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(gifBytes());
        }
        qxtest::DialogScript script;
        QString opened;
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TFkalaWeb_NE&>(dlg);
            opened = d.CX_Code->text() + u'|' + d.Cx_Name->text() + u'|' + QString::number(d.Cx_Rate->value()) + u'|' +
                     d.Cx_Desc->toPlainText() + u'|' + QString::number(d.Image1->Picture().IsEmpty());
            QVERIFY(d.Image1->LoadFile(gif));
            d.Image3->SetPicture(pngBytes(Qt::red), QStringLiteral("png"));
            d.Cx_Rate->setValue(4.5);
            d.Cx_Desc->setPlainText(QStringLiteral("لامپ ۱۰ وات"));
            QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
        });
        script.Answer(mrOk);
        QVERIFY(OpenGoodsWebProperties(nullptr, QStringLiteral("12-001-00000001")));
        QCOMPARE(opened, QStringLiteral("12-001-00000001|لامپ کم مصرف|1||1"));
        QCOMPARE(script.LastText(), QStringLiteral("ثبت بدرستی انجام شد"));
        QCOMPARE(text(QStringLiteral("SELECT K_WebRate FROM dbo.KalaId WHERE K_Code = '12-001-00000001'")), QStringLiteral("4.5"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT K_SPic FROM dbo.Kala_WebProp")).toByteArray(), gifBytes());
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('/', K_WDesc, K_SPic_ImgType, K_MPic IS NULL, K_MPic_ImgType IS NULL, "
                                     "K_LPic_ImgType, K_WDate = current_date) FROM dbo.Kala_WebProp")),
                 QStringLiteral("لامپ ۱۰ وات/gif/t/t/png/t"));
        // Opened again: what was stored.
        script.Clear();
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TFkalaWeb_NE&>(dlg);
            opened = QString::number(d.Cx_Rate->value()) + u'|' + d.Cx_Desc->toPlainText() + u'|' + d.Image1->Picture().kind +
                     u'|' + QString::number(d.Image2->Picture().IsEmpty()) + u'|' + d.Image3->Picture().kind;
            d.reject();
        });
        QVERIFY(!OpenGoodsWebProperties(nullptr, QStringLiteral("12-001-00000001")));
        QCOMPARE(opened, QStringLiteral("4.5|لامپ ۱۰ وات|gif|1|png"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The dialog's checks and keys; a goods item off the web site, a stored kind the dialog
    // cannot show, no right: nothing opens. A refusal of the procedure keeps the old rating.
    void webFieldsRefusals()
    {
        qxtest::DialogScript script;
        // The description is needed; Ctrl+S does nothing; Esc cancels.
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TFkalaWeb_NE&>(dlg);
            d.Cx_Rate->setValue(5);
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(d.isVisible());
            d.B_Ok->click();
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.Cx_Desc));
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        script.Answer(mrOk);
        QVERIFY(!OpenGoodsWebProperties(nullptr, QStringLiteral("12-002-00000001")));
        QCOMPARE(script.Texts().last(), QStringLiteral("شرح کالا را وارد نمائيد."));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Kala_WebProp")), 0);

        script.Clear();
        script.Answer(mrOk);
        QVERIFY(!OpenGoodsWebProperties(nullptr, QStringLiteral("12-002-00000002")));
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("اين کالا جهت نمايش در وب سايت غير فعال است.")});

        w->year(QStringLiteral("INSERT INTO dbo.Kala_WebProp (K_Code, K_WDesc, K_MPic, K_MPic_ImgType) "
                               "VALUES ('12-002-00000001', 'x', '\\x00ff'::bytea, 'tif')"));
        script.Clear();
        script.Answer(mrOk);
        QVERIFY(!OpenGoodsWebProperties(nullptr, QStringLiteral("12-002-00000001")));
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("Cannot load unsupported image type from DB")});

        // The procedure's -1: its message, the rating as it was.
        const QString real = text(QStringLiteral("SELECT pg_get_functiondef('dbo.updatekalaproperty'::regproc)"));
        w->year(QStringLiteral("UPDATE dbo.Kala_WebProp SET K_MPic = NULL, K_MPic_ImgType = NULL;"
                               "CREATE OR REPLACE FUNCTION dbo.UpdateKalaProperty(KCode text, Kind text, Date date DEFAULT NULL,"
                               " K_WDesc text DEFAULT NULL, SPic bytea DEFAULT NULL, SPic_ImgType text DEFAULT NULL, MPic bytea DEFAULT NULL,"
                               " MPic_ImgType text DEFAULT NULL, LPic bytea DEFAULT NULL, LPic_ImgType text DEFAULT NULL)"
                               " RETURNS integer LANGUAGE sql AS 'SELECT -1'"));
        script.Clear();
        script.Do([](QDialog& dlg) {
            auto& d = static_cast<TFkalaWeb_NE&>(dlg);
            d.Cx_Rate->setValue(4.5);
            QTest::keyClick(d.Cx_Rate, Qt::Key_Return);   // Enter in the rating confirms
        });
        script.Answer(mrOk);
        QVERIFY(!OpenGoodsWebProperties(nullptr, QStringLiteral("12-002-00000001")));
        w->year(real);
        QCOMPARE(script.LastText(), QStringLiteral("ثبت با مشکل واجه شد"));
        QCOMPARE(text(QStringLiteral("SELECT K_WebRate FROM dbo.KalaId WHERE K_Code = '12-002-00000001'")), QStringLiteral("3.0"));

        // Without the web right: the refusal; the goods screen's item asks the same.
        qxtest::KeptSession keep;
        UserAccess.F_Kala.Exclude(TypeKalaForm::K_WebOption);
        script.Clear();
        script.Answer(mrOk);
        QVERIFY(!OpenGoodsWebProperties(nullptr, QStringLiteral("12-001-00000001")));
        QCOMPARE(script.Texts(), QStringList{kNoRight});
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The server holds each writing procedure to its right.
    void theServerChecksTheRights()
    {
        struct Case {
            const char* call;
            const char* right;
        };
        const Case cases[] = {
            {"SELECT dbo.Add_KalaOCode('12-002-00000001', 'R-1')", "211402"},
            {"SELECT dbo.UpdateKalaProperty('12-002-00000001', 'WEB', current_date, 'شرح')", "211413"},
            {"SELECT dbo.New_LabelPrint(100, 40, 'حق', 40, 30, 0, 0)", "211417"},
            {"SELECT dbo.Del_LabelPrint(-1)", "211417"},
            {"SELECT dbo.Del_ParrentLabel(-1)", "211417"},
        };
        int user = 5020;
        for (const Case& c : cases) {
            auto without = w->UserSession(QString::number(user++), {QStringLiteral("211401")});
            bool refused = false;
            try {
                without->Execute(QString::fromUtf8(c.call));
            } catch (const db::Error& e) {
                refused = e.SqlState() == u"42501";
            }
            QVERIFY2(refused, c.call);
            auto with = w->UserSession(QString::number(user++), {QString::fromLatin1(c.right)});
            QVERIFY2(with->Execute(QString::fromUtf8(c.call)).rows.first().first().toInt() != 0, c.call);
        }
    }
};

QX_TEST_CLASS(TstGoodsCodesWeb)
#include "tst_goods_codes_web.moc"
