// The settings page against the real server, driven by clicks and keys: what a page shows
// of a stored row (NULLs and values no item offers as the table says), what its save stores,
// a missing row made by an upsert and refused by an update, the two databases written as
// one unit, the dialog's own rules in their order, and a page the user may not change.

#include "core/UDM0.h"
#include "core/UMessages.h"
#include "core/USettingsPage.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

using K = TSettingKind;

// A one-row table of the year under R_ID 1, the year's only row of another, and a company's
// row of the master database, each with a check that a test breaks on purpose.
const char* kYearTables = R"SQL(
    CREATE TABLE dbo.T_Settings (R_ID integer PRIMARY KEY, Flag boolean, Repeat text, Qty integer, Label text,
                                 Kind text, Side text, Port text, Derived boolean,
                                 CONSTRAINT CK_T_Settings_Label CHECK (Label <> 'بد'));
    CREATE TABLE dbo.T_Single (Note text);
)SQL";
const char* kMasterTable = "CREATE TABLE dbo.T_CoSettings (Co_Id integer PRIMARY KEY, Header integer CHECK (Header <> 7))";

const TSettingsForm& form()
{
    static const TSettingsForm f{
        .tables = {{.name = "T_Settings", .key = "R_ID", .upsert = true,
                    .keys = {{"CK_T_Settings_Label", QStringLiteral("عنوان پذيرفته نيست")}}},
                   {.name = "T_Single"},
                   {.name = "T_CoSettings", .db = TSettingsDb::Master, .key = "Co_Id",
                    .keyValue = [] { return QVariant(FDM0->Active_Co_Id); }}},
        .pages = {{.name = "Pg",
                   .first = "Label",
                   .fields = {{.column = "Flag", .caption = "پرچم", .kind = K::Check},
                              {.column = "Repeat", .caption = "تکرار", .kind = K::Check, .values = {"R", "S"}},
                              {.column = "Qty", .caption = "تعداد :", .kind = K::Number, .fallback = 5, .low = 0, .high = 50},
                              {.column = "Label", .caption = "عنوان :", .high = 20},
                              {.column = "Kind", .caption = "نوع", .kind = K::Radio, .items = {"الف", "ب", "پ"},
                               .values = {"A", "B", "C"}, .fallback = "C"},
                              {.column = "Side", .kind = K::Radio, .items = {"چپ", "راست"}, .values = {"L", "R"}, .initial = "L"},
                              {.column = "Port", .caption = "پورت :", .kind = K::List, .items = {"COM1", "COM2"}},
                              {.column = "Note", .caption = "یادداشت :", .table = "T_Single"},
                              {.column = "Header", .caption = "سربرگ :", .kind = K::Number, .table = "T_CoSettings", .high = 9}}},
                  {.name = "Locked", .right = [] { return false; }, .fields = {{.column = "Label", .caption = "عنوان :"}}}},
    };
    return f;
}

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
using qxtest::ClickMark;
using qxtest::TypeText;

} // namespace

class TstSettingsPage : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::Kept<int>> company;

    QString row()
    {
        return w->yearValue(QStringLiteral("SELECT concat_ws('|', Flag, Repeat, Qty, Label, Kind, Side, Port, Derived) "
                                           "FROM dbo.T_Settings"))
            .toString();
    }
    QString note() { return w->yearValue(QStringLiteral("SELECT Note FROM dbo.T_Single")).toString(); }
    QString header() { return w->masterValue(QStringLiteral("SELECT Header FROM dbo.T_CoSettings WHERE Co_Id = 1")).toString(); }
    // What the page shows, in the order of its fields.
    static QString showing(TSettingsPage& p)
    {
        auto* side = p.Box<ui::RadioGroup>(u"Side");
        return QStringList{QString::number(p.Box<QCheckBox>(u"Flag")->isChecked()),
                           QString::number(p.Box<QCheckBox>(u"Repeat")->isChecked()),
                           QString::number(p.Box<QSpinBox>(u"Qty")->value()), p.Box<QLineEdit>(u"Label")->text(),
                           p.Box<ui::RadioGroup>(u"Kind")->Value().toString(), side->Value().toString(),
                           p.Box<QComboBox>(u"Port")->currentText(), p.Box<QLineEdit>(u"Note")->text(),
                           QString::number(p.Box<QSpinBox>(u"Header")->value())}
            .join(u'|');
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("settingspage"));
        w->year(QString::fromUtf8(kYearTables));
        w->master(QString::fromLatin1(kMasterTable));
        company = std::make_unique<qxtest::Kept<int>>(FDM0->Active_Co_Id);
        FDM0->Active_Co_Id = 1;
    }
    void cleanupTestCase()
    {
        company.reset();
        w.reset();
    }
    void init()
    {
        w->year(QStringLiteral("DELETE FROM dbo.T_Settings; DELETE FROM dbo.T_Single; INSERT INTO dbo.T_Single VALUES ('قبلي')"));
        w->master(QStringLiteral("DELETE FROM dbo.T_CoSettings; INSERT INTO dbo.T_CoSettings VALUES (1, 2)"));
    }

    // A stored row as the page shows it: NULL and a value no item offers give the field's
    // fallback, or leave a radio group as it was and a drop-down empty.
    void whatALoadShows_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nulls") << "NULL, NULL, NULL, NULL, NULL, NULL, NULL" << "0|0|5||C|L||قبلي|2";
        QTest::newRow("values") << "true, 'R', 12, 'عنوان', 'B', 'R', 'COM2'" << "1|1|12|عنوان|B|R|COM2|قبلي|2";
        QTest::newRow("values no item offers") << "true, 'Q', 0, '', 'Z', 'Q', 'COM9'" << "1|0|0||C|L||قبلي|2";
    }
    void whatALoadShows()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        w->year(QStringLiteral("INSERT INTO dbo.T_Settings (R_ID, Flag, Repeat, Qty, Label, Kind, Side, Port) VALUES (1, %1)").arg(stored));
        TSettingsPage p(form(), QStringLiteral("Pg"));
        p.show();
        QVERIFY(p.Load());
        QCOMPARE(showing(p), shown);
        QCOMPARE(p.focusWidget(), p.Box(u"Label"));
        // Another choice clicked and the page loaded again: the radio group without a
        // fallback keeps it unless the row names one of its items.
        ClickMark(p.Box<ui::RadioGroup>(u"Side")->Button(1));
        ClickMark(p.Box<ui::RadioGroup>(u"Kind")->Button(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Box<ui::RadioGroup>(u"Side")->Value().toString(), QStringLiteral("R"));
        QCOMPARE(p.Box<ui::RadioGroup>(u"Kind")->Value().toString(), shown.section(u'|', 4, 4));
    }

    // Changed by clicks and keys and saved: every table of the page in one unit, a check's
    // codes, the dialog's rules in their order (the check, then the values derived).
    void whatASaveStores()
    {
        TSettingsPage p(form(), QStringLiteral("Pg"));
        QStringList rules;
        p.Rules.check = [&](TSettingsPage&) {
            rules << QStringLiteral("check");
            return true;
        };
        p.Rules.store = [&](TSettingsPage& page) {
            rules << QStringLiteral("store");
            page.Values(QStringLiteral("T_Settings"))
                .Set(QStringLiteral("Derived"), page.Box<ui::RadioGroup>(u"Kind")->Value().toString() == u"A");
        };
        p.Rules.saved = [&](TSettingsPage&) { rules << QStringLiteral("saved"); };
        p.show();
        QVERIFY(p.Load());
        ClickMark(p.Box<QCheckBox>(u"Flag"));
        p.Box<QSpinBox>(u"Qty")->setValue(7);
        TypeText(p.Box(u"Label"), QStringLiteral("عنوان نو"));
        ClickMark(p.Box<ui::RadioGroup>(u"Kind")->Button(0));
        p.Box<QComboBox>(u"Port")->setCurrentIndex(0);
        p.Box<QLineEdit>(u"Note")->setText(QStringLiteral(" تازه "));
        p.Box<QSpinBox>(u"Header")->setValue(4);
        qxtest::DialogScript script;
        // Enter on the save button presses it; the missing row is made.
        p.ApplyButton()->setFocus();
        QTest::keyClick(p.ApplyButton(), Qt::Key_Return);
        QVERIFY(script.ShownDialogs().isEmpty());
        QCOMPARE(rules, (QStringList{"check", "store", "saved"}));
        QCOMPARE(row(), QStringLiteral("t|S|7|عنوان نو|A|L|COM1|t"));
        QCOMPARE(note(), QStringLiteral("تازه"));
        QCOMPARE(header(), QStringLiteral("4"));

        // A check that refuses: nothing is written.
        p.Rules.check = [](TSettingsPage&) { return false; };
        ClickMark(p.Box<QCheckBox>(u"Repeat"));
        click(p.ApplyButton());
        QCOMPARE(row(), QStringLiteral("t|S|7|عنوان نو|A|L|COM1|t"));
        // Cancel shows what is stored.
        click(p.CancelButton());
        QVERIFY(!p.Box<QCheckBox>(u"Repeat")->isChecked());
    }

    // One unit over both databases: a refusal of the master's row after the year's rows were
    // written, a constraint of the year's table, the year's only row gone: neither database
    // changes, the failure is told (no row to update: the database-error text).
    void bothDatabasesOrNeither_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("headerValue");
        QTest::addColumn<bool>("noSingleRow");
        QTest::addColumn<QString>("message");
        QTest::newRow("the master refuses") << "یک" << 7 << false << kMsgChangeFailed;
        QTest::newRow("the year refuses") << "بد" << 3 << false << "عنوان پذيرفته نيست";
        QTest::newRow("no row to update") << "یک" << 3 << true << kMsgDbError;
    }
    void bothDatabasesOrNeither()
    {
        QFETCH(QString, label);
        QFETCH(int, headerValue);
        QFETCH(bool, noSingleRow);
        QFETCH(QString, message);
        w->year(QStringLiteral("INSERT INTO dbo.T_Settings (R_ID, Label) VALUES (1, 'قبلي')"));
        if (noSingleRow)
            w->year(QStringLiteral("DELETE FROM dbo.T_Single"));
        TSettingsPage p(form(), QStringLiteral("Pg"));
        p.show();
        QVERIFY(p.Load());
        p.Box<QLineEdit>(u"Label")->setText(label);
        p.Box<QLineEdit>(u"Note")->setText(QStringLiteral("نو"));
        p.Box<QSpinBox>(u"Header")->setValue(headerValue);
        const qsizetype logged = w->log().size();
        qxtest::DialogScript script;
        script.Accept();
        QVERIFY(!p.Save());
        QVERIFY2(script.LastText().startsWith(message), qPrintable(script.LastText()));
        // A database error is logged; a row that is not there is no error of the database.
        QCOMPARE(w->log().mid(logged).contains(QStringLiteral("Pg")), message != kMsgDbError);
        QCOMPARE(row().section(u'|', 0, 0), QStringLiteral("قبلي"));
        QCOMPARE(note(), noSingleRow ? QString() : QStringLiteral("قبلي"));
        QCOMPARE(header(), QStringLiteral("2"));
    }

    // A page the user may not change: its boxes are off and its save writes nothing.
    void aPageTheUserMayNotChange()
    {
        TSettingsPage p(form(), QStringLiteral("Locked"));
        p.show();
        QVERIFY(!p.isEnabled());
        p.Box<QLineEdit>(u"Label")->setText(QStringLiteral("دستي"));
        qxtest::DialogScript script;
        QVERIFY(!p.Save());
        QVERIFY(script.ShownDialogs().isEmpty());
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.T_Settings")).toInt(), 0);
    }
};

QX_TEST_CLASS(TstSettingsPage)
#include "tst_settingspage.moc"
