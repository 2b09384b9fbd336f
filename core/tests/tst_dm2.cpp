// The shared data module and the retail options module: what their creation loads, the
// defined-value lookup, the local update file, the report templates of an empty report
// folder, the exception handler, help, and the picture-size helpers.

#include "core/ErrorLog.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDM_Ravudu.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "tests/company/CompanyWorld.h"
#include "platform/system/Paths.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTest>

using namespace qxtest;

namespace {

// QVERIFY in a helper returns from the helper alone: if the file can't be opened, the failure is
// recorded but the calling test goes on. The QFile closes when it leaves scope, so the bytes are
// on disk before the caller reads them.
void writeBytes(const QString& path, const QByteArray& b)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Low byte first, the order GIF headers use: le16(300) gives 2C 01. Bits above the lowest 16 are
// dropped.
QByteArray le16(int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }

} // namespace

class TstDM2 : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Must stay below tmp: members are initialised in declaration order and this initialiser calls
    // tmp.filePath. They are destroyed in reverse, so the redirection ends before the folder is
    // removed.
    ErrorLogRedirect log{tmp.filePath(QStringLiteral("dm2.log"))};

    // A company world with the modules created on it (FDM1 connected as a signed-in user).
    struct Modules {
        // Declared before the modules, so the databases exist before dm1 and dm2 are built and
        // outlive them.
        CompanyWorld w;
        TFDM1 dm1;
        TFDM2 dm2;
        explicit Modules(const QString& tag, const QString& role = QStringLiteral("NetworkServer")) : w(tag, SignedIn, role)
        {
            // The global has to point at this world's dm1 before anything reached through FDM1
            // runs. One Modules at a time owns the global: a second one takes it over, and its
            // destructor leaves it null.
            FDM1 = &dm1;
            dm1.DataModuleCreate();
        }
        // A destructor's body runs before its members are destroyed, so FDM1 is null before dm1
        // goes away.
        ~Modules() { FDM1 = nullptr; }
    };

    // Built by the first row of definedValueSearch and reused by the later ones, so its data must
    // not be changed by a row.
    std::unique_ptr<Modules> searchWorld;

private slots:
    // Runs once after the last test. cleanup() runs after each row as well, so dropping the world
    // there would rebuild it for every lookup.
    void cleanupTestCase() { searchWorld.reset(); }
    // Clears the program folder even after a failed test. The edition name and the report folder
    // are not reset here, so a test that changes them puts them back itself.
    void cleanup() { SetAppPath(&TAppPaths::AppPath, {}); }

    void creationLoadsTheSharedValues()
    {
        Modules m(QStringLiteral("dm2a"));
        QVERIFY(m.dm1.MSConnection1.Connected());
        m.w.master("UPDATE Co_Options SET AlertOnEtebar = true, CanRepeatBNCheqe = true");
        // Options and Options_Store get different buyer kinds, M and A, so the checks below can
        // tell which table was read. One user is marked deleted, and the two cashiers differ in
        // kind.
        m.w.year("INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES "
                 "  ('1101', 'بدهکاران', 2, '1'), ('1105', 'در جریان وصول', 2, '1');"
                 "UPDATE AutoCode SET Acc_Bedeh = '1101', Acc_Bank_InFlow = '1105';"
                 "UPDATE Options SET VisUserIsActive = true, VKalaDef = 'Q', BuyerKind_DefShow = 'M', "
                 "  Send_PGatewayLink = true, PGetWayActiveID = 1;"
                 "UPDATE Options_Store SET BuyerKind_DefShow = 'A', SodoreWithSanad = true;"
                 "UPDATE Options_BAB SET BAB_IsActive = true, BAB_BarLen = 13, BAB_ScalePerfix = 21;"
                 "UPDATE Options_TScope SET BABT_ReceiptLen = 6;"
                 "INSERT INTO Bank (B_Code, B_Name) VALUES ('1', 'ملی');"
                 "INSERT INTO Bank_EPayment (B_Code, PayLinkID, PayLinkName, UserName, Pass) VALUES ('1', 'x', 'gateway', 'u', 'p');"
                 "INSERT INTO Users (User_code, User_Name, User_IsDelete) VALUES ('6001', 'gone', true);"
                 "INSERT INTO Cashier (Chr_Code, Chr_Kind) VALUES ('1', 'P'), ('2', 'R');"
                 "INSERT INTO SalaryAgent (Ag_Name, Ag_Type) VALUES ('اضافه کار', 1);");
        // dm1 was created before the accounts were changed, so its dataset is read again before
        // dm2 is created.
        m.dm1.TAutoCode.Refresh();
        // The path ends with a slash because file names are appended to it by plain concatenation,
        // as localUpdateFile does with upd.db.
        SetAppPath(&TAppPaths::AppPath, tmp.filePath(QStringLiteral("app1/")));
        QDir().mkpath(AppPaths().AppPath);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("corvantisen"));
        // Both options start with values that differ from the database's (true and Q), so the
        // checks pass only if creation overwrites them.
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, false);
        SetCompanyOption(&TCompanyOptions::VKalaDef, QStringLiteral("x"));
        qxtest::DialogScript script;
        m.dm2.DataModuleCreate();
        QVERIFY(script.Unexpected().isEmpty());

        // -1 means that no kind has been looked up yet; Search replaces it with the kind it was
        // asked for.
        QCOMPARE(m.dm2.PreKind, -1);
        QVERIFY(!m.dm2.TUsers.Locate(u"User_code", QStringLiteral("6001")));  // deleted users are never seen
        // An ordinary user is found, so the miss on 6001 is not due to an empty or closed dataset.
        QVERIFY(m.dm2.TUsers.Locate(u"User_code", QStringLiteral("5000")));
        // Two cashiers were inserted with kinds P and R, and one is loaded. The count does not
        // tell which.
        QCOMPARE(m.dm2.TCashier.RecordCount(), 1);
        QVERIFY(m.dm2.TGroup_Access.RecordCount() > 800);
        QCOMPARE(CompanyOptions().Acc_Bedeh, QStringLiteral("1101"));
        QCOMPARE(CompanyOptions().Acc_Bank_Inflow, QStringLiteral("1105"));
        QCOMPARE(CompanyOptions().Acc_Sandogh, QStringLiteral("10010001"));  // the standard chart's
        QVERIFY(CompanyOptions().VisUserIsActive);
        QCOMPARE(CompanyOptions().VKalaDef, QStringLiteral("Q"));
        QCOMPARE(CompanyOptions().VGuysDef, QStringLiteral("A"));
        QVERIFY(CompanyOptions().AlertOnEtebar && CompanyOptions().CanRepeatBNCheqe && !CompanyOptions().AlertOnNegativeBank);
        QVERIFY(CompanyOptions().BAB_IsActive);
        QCOMPARE(CompanyOptions().BAB_BarLen, qint16(13));
        // The prefix is written to the database as the number 21 but is held as text in the
        // options.
        QCOMPARE(CompanyOptions().BAB_ScalePerfix, QStringLiteral("21"));
        QCOMPARE(CompanyOptions().BABT_ReceiptLen, qint16(6));
        QCOMPARE(CompanyOptions().PayLinkName, QStringLiteral("gateway"));
        QCOMPARE(CompanyOptions().PayLinkUserName, QStringLiteral("u"));
        QCOMPARE(m.dm2.BuyerKind_DefShow, QStringLiteral("M"));
        // Today's date is taken at the moment of the check, so the server's clock and the test's
        // must agree on the day.
        QCOMPARE(ServerSHDate, DateToFarsiStr(QDate::currentDate()));
        QCOMPARE(ServerDate.date(), QDate::currentDate());
        QCOMPARE(ServerTime.size(), 8);
        m.dm2.TAgent.Open();
        // Ag_FType was not inserted: it is the text that the field gives for the stored Ag_Type of
        // 1.
        QCOMPARE(m.dm2.TAgent.FieldByName(u"Ag_FType").AsString(), QStringLiteral("اضافه شونده"));

        // The point-of-sale edition reads its own buyer kind and the voucher switch.
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("QXPOS"));
        // Cleared first, so the true below has to come from the second creation. It also shows
        // that DataModuleCreate may be called again on the same object and then replaces what it
        // loaded before.
        m.dm2.SodoreWithSanad = false;
        m.dm2.DataModuleCreate();
        QCOMPARE(m.dm2.BuyerKind_DefShow, QStringLiteral("A"));
        QVERIFY(m.dm2.SodoreWithSanad);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("corvantisen"));
    }

    void localUpdateFile()
    {
        Modules m(QStringLiteral("dm2b"));
        // A folder of its own, so upd.db cannot be one left by another test and has to be made by
        // the creation below.
        SetAppPath(&TAppPaths::AppPath, tmp.filePath(QStringLiteral("app2/")));
        QDir().mkpath(AppPaths().AppPath);
        // The edition is spelled in capitals here and in small letters elsewhere; the file must
        // open for this spelling too.
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("CORVANTISEN"));
        m.dm2.DataModuleCreate();
        QVERIFY(QFile::exists(AppPaths().AppPath + QStringLiteral("upd.db")));
        QVERIFY(m.dm2.FDConnection1.isOpen());
        QVERIFY(m.dm2.tblUpdate && m.dm2.TblExcelTax);
        QSqlQuery(m.dm2.FDConnection1).exec(QStringLiteral("INSERT INTO UpdateVer (VerName) VALUES ('4.0.4.7')"));
        // Desc is a reserved word in SQL, so the column name needs the quotes.
        QSqlQuery(m.dm2.FDConnection1).exec(QStringLiteral("INSERT INTO TaxKalaExcel (ID, Taxable, Tax, \"Desc\") VALUES ('2710', 1, 9, 'x')"));
        // A second creation empties the offered versions and keeps the tax table.
        m.dm2.DataModuleCreate();
        // One row was put into each table: the second creation takes the versions from 1 to 0 and
        // leaves the tax table at 1.
        QCOMPARE(m.dm2.tblUpdate->rowCount(), 0);
        QCOMPARE(m.dm2.TblExcelTax->rowCount(), 1);
        // Other editions leave the file closed.
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("RAVUDU"));
        // A fresh module is needed, because the connection of m.dm2 is already open from the calls
        // above.
        TFDM2 other;
        other.DataModuleCreate();
        QVERIFY(!other.FDConnection1.isOpen());
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("corvantisen"));
    }

    void reportTemplatesOfAnEmptyFolder()
    {
        Modules m(QStringLiteral("dm2c"));
        // The doubled backslash reaches the database as a single one, which starts a bytea in hex;
        // the three bytes are the text <r> that is compared below. The second name tries to climb
        // out of the report folder.
        m.w.master("INSERT INTO RepItem (Co_ID, RepFileName, RepFileData) VALUES (1, 'Factor', '\\x3c723e'::bytea), "
                   "(1, '../escape', 'x'::bytea)");
        // The items were inserted after dm1 had been created, so its dataset must be read again
        // before dm2 writes the files.
        m.dm1.MsRepItems.Refresh();
        const QString folder = tmp.filePath(QStringLiteral("reports/"));
        QDir().mkpath(folder);
        SetAppPath(&TAppPaths::ReportPath, folder);
        m.dm2.DataModuleCreate();
        // The stored name has no extension; .fr3 is added when the file is written.
        QFile f(folder + QStringLiteral("Factor.fr3"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("<r>"));
        QVERIFY(QFile::exists(folder + QStringLiteral("escape.fr3")));  // a stored name stays in the folder
        // This is where reports/../escape.fr3 would have landed if the stored name had been joined
        // to the folder unchanged.
        QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("escape.fr3"))));
        // A folder that holds anything is left alone.
        QFile::remove(folder + QStringLiteral("Factor.fr3"));
        // escape.fr3 is still there, so the folder is not empty and the removed Factor.fr3 must
        // not come back.
        m.dm2.DataModuleCreate();
        QVERIFY(!QFile::exists(folder + QStringLiteral("Factor.fr3")));
        SetAppPath(&TAppPaths::ReportPath, {});
    }

    void withoutCompanyNothingIsLoaded()
    {
        TFDM1 dm1;  // never connected
        FDM1 = &dm1;
        // A marker in each options record: if creation loaded or cleared anything without a
        // connection, the text would change.
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("kept"));
        SetRetailOption(&TRetailOptions::SC_DefCode, QStringLiteral("kept"));
        TFDM2 dm2;
        dm2.DataModuleCreate();
        TFDM_Ravudu r;
        r.DataModuleCreate();
        // Cleared before the first check, since a failing check returns at once and would leave
        // FDM1 pointing at a destroyed local.
        FDM1 = nullptr;
        QVERIFY(!dm2.TUsers.Active());
        QCOMPARE(CompanyOptions().Acc_Bedeh, QStringLiteral("kept"));
        QCOMPARE(RetailOptions().SC_DefCode, QStringLiteral("kept"));
        QCOMPARE(dm2.PreKind, -1);
    }

    void definedValueSearch_data()
    {
        QTest::addColumn<QString>("sfind");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("note");
        QTest::newRow("number") << "12" << "Num" << "دوازده";
        // A text that merely starts with a valid number must not find 12.
        QTest::newRow("number with a letter") << "12a" << "Num" << "";
        QTest::newRow("two full stops") << "1.2.3" << "Num" << "";
        QTest::newRow("unknown number") << "99" << "Num" << "";
        // Both abd (Num 20) and abc (Num 5) start with ab, and the lower Num wins. The row abz has
        // Num 1 but is of kind 4, so a search that ignored the kind would return it instead.
        QTest::newRow("prefix: lowest Num") << "ab" << "Name" << "abc";
        QTest::newRow("prefix keeps case") << "AB" << "Name" << "";
        QTest::newRow("no such prefix") << "zz" << "Name" << "";
    }
    void definedValueSearch()
    {
        QFETCH(QString, sfind);
        QFETCH(QString, find);
        QFETCH(QString, note);
        // A reference to the member, so the world made below is stored in searchWorld and outlives
        // this row.
        std::unique_ptr<Modules>& m = searchWorld;
        if (!m) {
            m = std::make_unique<Modules>(QStringLiteral("dm2d"));  // shared by the rows
            m->w.year("INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES (12, 'دوازده', 3, 1), (20, 'abd', 3, 1), "
                      "(5, 'abc', 3, 1), (1, 'abz', 4, 1)");
            m->dm2.DataModuleCreate();
        }
        QCOMPARE(m->dm2.Search(sfind, 3, 1, find), note);
        // The kind is remembered even when nothing was found, as in the rows that expect an empty
        // note.
        QCOMPARE(m->dm2.PreKind, 3);
        // One extra check, made in a single row: an empty text returns before the kind is stored,
        // so PreKind stays at -1 and does not become 7.
        if (QTest::currentDataTag() == QByteArrayLiteral("no such prefix")) {
            m->dm2.PreKind = -1;
            QCOMPARE(m->dm2.Search(QString(), 7, 7, QStringLiteral("Num")), QString());
            QCOMPARE(m->dm2.PreKind, -1);  // an empty text is answered at once
        }
    }

    void exceptionHandlerAndHelp()
    {
        qxtest::DialogScript script;
        // The answer is queued before the call because the handler shows the message in a dialog.
        script.Answer(mrOk);
        TFDM2::AppEventsException(std::runtime_error("boom"));
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("boom")});
        // ErrorLogPath leads to the file set by the class's redirection member, which this local
        // name hides.
        QFile log(ErrorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Occure an error in Form :(-----------------------------)")));

        THelpRouter help;
        QStringList opened;
        auto previous = THelpRouter::Opener();
        // The opener is a shared function object, and this one refers to the local list. It must
        // be put back before the list goes out of scope.
        THelpRouter::Opener() = [&](const QString& f) {
            opened << f;
            return true;
        };
        help.SetHelpFile(tmp.filePath(QStringLiteral("none.chm")));
        // A missing help file gives false without reaching the opener: the list compared at the
        // end holds help.chm alone.
        QVERIFY(!help.ShowHelp(201510));
        writeBytes(tmp.filePath(QStringLiteral("help.chm")), "ITSF");
        help.SetHelpFile(tmp.filePath(QStringLiteral("help.chm")));
        QVERIFY(help.ShowHelp(201510));
        THelpRouter::Opener() = previous;
        QCOMPARE(opened, QStringList{tmp.filePath(QStringLiteral("help.chm"))});
    }

    void pictureSizes()
    {
        const QString bmp = tmp.filePath(QStringLiteral("p.bmp")), png = tmp.filePath(QStringLiteral("p.png")),
                      jpg = tmp.filePath(QStringLiteral("p.jpg")), gif = tmp.filePath(QStringLiteral("p.gif")),
                      wide = tmp.filePath(QStringLiteral("wide.png"));
        QImage img(30, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(bmp, "BMP"));
        QVERIFY(img.save(png, "PNG"));
        // Scaling ignores the aspect ratio by default, so the picture is exactly 33 by 17. That
        // differs from the PNG's size, so one cannot pass for the other.
        QVERIFY(img.scaled(33, 17).save(jpg, "JPG"));
        // A GIF with a global colour table of 4 entries, then the image 7 by 5.
        QByteArray g = "GIF89a" + le16(7) + le16(5) + QByteArray(1, char(0x81)) + QByteArray(2, '\0');
        // The colour table takes 4 entries of 3 bytes, 12 in all, before the image header. The
        // size 7 by 5 stands both there and in the file header, so the check holds whichever is
        // read.
        g += QByteArray(12, '\x10') + QByteArray(1, char(0x2C)) + le16(0) + le16(0) + le16(7) + le16(5) + QByteArray(2, '\0');
        writeBytes(gif, g);
        // A PNG header that claims 70,000 by 3 pixels.
        writeBytes(wide, QByteArray::fromHex("89504e470d0a1a0a0000000d49484452" "00011170" "00000003" "0802000000"));

        int w = 0, h = 0;
        QVERIFY(TFDM2::GetBitmapDimensions(bmp, w, h));
        QCOMPARE(QSize(w, h), QSize(30, 20));
        // The format is decided by the content: a valid PNG is refused.
        QVERIFY(!TFDM2::GetBitmapDimensions(png, w, h));
        quint16 ww = 9, hh = 9;
        TFDM2::GetPNGSize(png, ww, hh);
        QCOMPARE(QSize(ww, hh), QSize(30, 20));
        TFDM2::GetPNGSize(wide, ww, hh);
        // The results are 16 bits wide, so 70,000 wraps to 70,000 - 65,536 = 4,464. The height of
        // 3 fits.
        QCOMPARE(QSize(ww, hh), QSize(70000 & 0xFFFF, 3));
        ww = hh = 9;
        TFDM2::GetPNGSize(jpg, ww, hh);  // not a PNG: untouched
        QCOMPARE(QSize(ww, hh), QSize(9, 9));
        TFDM2::GetJPGSize(jpg, ww, hh);
        QCOMPARE(QSize(ww, hh), QSize(33, 17));
        // Set back to 9 so that an untouched result can be told from the size read just before.
        ww = hh = 9;
        TFDM2::GetJPGSize(png, ww, hh);
        QCOMPARE(QSize(ww, hh), QSize(9, 9));
        TFDM2::GetGIFSize(gif, ww, hh);
        QCOMPARE(QSize(ww, hh), QSize(7, 5));
        TFDM2::GetGIFSize(png, ww, hh);
        // Unlike the PNG and JPG readers, which leave the values alone, the GIF reader sets both
        // to zero for another format.
        QCOMPARE(QSize(ww, hh), QSize(0, 0));

        QCOMPARE(TFDM2::FileSize(tmp.filePath(QStringLiteral("missing.bmp"))), qint64(-1));
        QCOMPARE(TFDM2::FileSize(gif), qint64(g.size()));
        // The name may be a mask. p.gif is the one GIF in the folder, so its size is returned.
        QCOMPARE(TFDM2::FileSize(tmp.filePath(QStringLiteral("*.gif"))), qint64(g.size()));
    }

    void ravuduOptions_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("posPrinter");
        QTest::addColumn<bool>("onRepeat");
        QTest::addColumn<QString>("printer");
        QTest::newRow("server") << "NetworkServer" << "R" << "station" << true << "company";
        QTest::newRow("stand-alone") << "Standalone" << "R" << "" << true << "company";
        // The station's own printer replaces the company's on a client, and only if it is filled
        // in. The server row has the same station setting and still expects the company's.
        QTest::newRow("client with its own printer") << "NetworkClient" << "r" << "station" << false << "station";
        QTest::newRow("client without one") << "NetworkClient" << "" << "" << false << "company";
    }
    void ravuduOptions()
    {
        QFETCH(QString, role);
        QFETCH(QString, repeat);
        QFETCH(QString, posPrinter);
        QFETCH(bool, onRepeat);
        QFETCH(QString, printer);
        Modules m(QStringLiteral("dm2e"), role);
        m.w.year(QStringLiteral("UPDATE Options_Ravudu SET SC_DefCode = '1001', A_DefCode = '100', ActOnRepeatBarcode = '%1', "
                                "Fp1_PrinterName = 'company', Fp2_PrinterName = 'second', Fp1_NuOfPrint = 2, CalcTaxIsEnable = true")
                     .arg(repeat));
        {
            // The block ends the life of the ini object before the module is created and reads the
            // settings.
            auto ini = OpenServerIni();
            ini->setValue(QStringLiteral("Print/PosPrinter"), posPrinter);
            ini->setValue(QStringLiteral("IRKish/TerminalID"), QStringLiteral("T1"));
        }
        // Starts with another code to show that creation copies SC_DefCode over the company-wide
        // default: 9999 becomes 1001.
        SetCompanyOption(&TCompanyOptions::Def_G_Code, QStringLiteral("9999"));
        TFDM_Ravudu r;
        r.DataModuleCreate();
        QCOMPARE(RetailOptions().SC_DefCode, QStringLiteral("1001"));
        QCOMPARE(CompanyOptions().Def_G_Code, QStringLiteral("1001"));
        QCOMPARE(RetailOptions().A_DefCode, QStringLiteral("100"));
        QCOMPARE(RetailOptions().ActOnRepeatBarcode, onRepeat);
        QVERIFY(RetailOptions().CalcTaxIsEnable);
        QCOMPARE(RetailOptions().Fp1_PrinterName, printer);
        // The station's printer setting replaces the first printer alone; the second keeps the
        // database's name on a client too.
        QCOMPARE(RetailOptions().Fp2_PrinterName, QStringLiteral("second"));
        QCOMPARE(RetailOptions().Fp1_NuOfPrint, 2);
        // This test does not set the port, so COM1 is what the module gives without a setting. The
        // serial number, also left unset, stays empty.
        QCOMPARE(RetailOptions().MahakPort, QStringLiteral("COM1"));
        QCOMPARE(RetailOptions().IRKishTerminalID, QStringLiteral("T1"));
        QVERIFY(RetailOptions().IRKishSerialNu.isEmpty());
        QVERIFY(r.Ms_OptionBAB.Active());
        r.DataModuleDestroy();
        QVERIFY(!r.Ms_OptionBAB.Active());
        // Destroying the module closes Ms_OptionBAB in every role but leaves TOptionRavudu open,
        // except on a stand-alone station.
        QCOMPARE(r.TOptionRavudu.Active(), role != u"Standalone");
    }
};

QX_TEST_CLASS(TstDM2)
#include "tst_dm2.moc"
