// The main window's notices: each alert count on a small fixture (the birthday window
// running over the end of the year among them), the unsent web-invoice notice and its
// blinking on the test clock, the advertisement strip against the stand-in update service,
// and the notice operations through the dispatcher.

#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "platform/net/UpdateServiceStandIn.h"
#include "platform/system/Clock.h"
#include "shell/UAccess.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainModes.h"
#include "shell/UNotices.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>
#include <QtEndian>

namespace {

// The picture is one flat colour and PNG is lossless, so a decoded copy compares equal to the
// colour passed in. advertisementSlider relies on that when it samples a pixel for red.
QByteArray png(const QColor& c)
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(c);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

// Puts eight bytes before the picture: 1 and 256 as 16-bit numbers, then the picture's length in
// 32 bits, all little-endian. A picture of 100 bytes gets 01 00 00 01 64 00 00 00. The length
// leaves out the header itself, so it equals what remains after the first eight bytes.
QByteArray withHeader(const QByteArray& picture)
{
    QByteArray h(8, '\0');
    auto* p = reinterpret_cast<uchar*>(h.data());
    qToLittleEndian<quint16>(1, p);
    qToLittleEndian<quint16>(256, p + 2);
    qToLittleEndian<quint32>(quint32(picture.size()), p + 4);
    return h + picture;
}

net::updsvc::CorvaAds ad(const QByteArray& image, const QString& link, const QString& comment)
{
    net::updsvc::CorvaAds a;
    a.Image = image;
    a.LinkUrl = link;
    a.AComment = comment;
    return a;
}

} // namespace

// The minimum/maximum stock screen as the notices drive it: made with its kind, or an open
// one turned to the kind asked.
class TFMinMaxStandIn : public QWidget {
    Q_OBJECT
public:
    // The first opening goes through OpenAgain too, so inits holds it ahead of any later change of
    // kind.
    TFMinMaxStandIn(QWidget* p, const TMinMaxOpen& o) : QWidget(p) { OpenAgain(o); }
    QList<int> inits;
    // A kind other than TMax takes the below-minimum title. The widget is altered in place, so
    // pointers to it stay good when the second notice reuses the screen.
    void OpenAgain(const TMinMaxOpen& o)
    {
        setWindowTitle(o.TypRep == TTypRep::TMax ? QStringLiteral("گزارش كالاهايي با موجودي بيشتر از حداكثر")
                                                 : QStringLiteral("گزارش كالاهايي با موجودي كمتر از حداقل"));
        inits << int(o.TypRep);
    }
};

// Catches what would go to the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Must stay a slot: QDesktopServices finds it by the name "open" given to setUrlHandler.
    void open(const QUrl& u) { opened << u; }
};

// The paid-cheque screen: the notice sets the end of its range and runs its range button.
class TFChequeStandIn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString TaTarikh MEMBER TaTarikh)
public:
    explicit TFChequeStandIn(QWidget* p) : QWidget(p) {}
    // Exposed as a property so that it can be set by name through the meta-object, without knowing
    // this class.
    QString TaTarikh;
    QStringList ranges;
public slots:
    // Records the date held at the moment of the click. Had the button run before the date was
    // set, an empty string would be stored and the check in noticeOperations would fail.
    void dxButton6Click() { ranges << TaTarikh; }
};

// Qt Test runs the private slots in the order declared, and they share one database, window,
// dispatcher and notice object. Rows and widget state therefore carry over, so a test that needs a
// clean table or clock has to arrange it itself.
class TstNotices : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;
    QMainWindow* mw = nullptr;
    QMdiArea* area = nullptr;
    QWidget* panel = nullptr;
    std::unique_ptr<TActionDispatcher> d;
    TNotices* n = nullptr;
    db::Connection& co() { return dbs->Company(); }

private slots:
    void initTestCase()
    {
        dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("notices"));
        // Both operation names lead to one screen name, each with its own kind. That lets the
        // second notice turn the open screen round instead of adding another window.
        RegisterScreenOpenedAgain<TFMinMaxStandIn, TMinMaxOpen>(
            QStringLiteral("TFMinMaxMojodi"), {{"RepMinMojodi", {TTypRep::TMin}}, {"RepMaxMojodi", {TTypRep::TMax}}});
        RegisterForm(QStringLiteral("TFCheqePardakhty"), [](QWidget* o) { return new TFChequeStandIn(o); });
        mw = new QMainWindow;
        area = new QMdiArea;
        mw->setCentralWidget(area);
        mw->resize(1000, 700);
        panel = new QWidget(mw);
        // A layout constructed with a widget installs itself there and is owned by it, so no
        // pointer is kept.
        new QVBoxLayout(panel);
        d = std::make_unique<TActionDispatcher>(area, mw);
        // The connection is handed over as a function that reads dbs when called, so dbs has to
        // outlive any use the notices make of it.
        n = new TNotices(panel, *d, [this] { return &co(); });
        mw->show();
    }
    void cleanupTestCase()
    {
        sys::Clock::SetReal();
        // The dispatcher was built on area and mw, so it goes before the window that owns them.
        // The databases go last because the notices' connection function still refers to them.
        d.reset();
        delete mw;
        dbs.reset();
    }

    // Every alert count on one fixture, measured from 10 March 2026.
    void alertCounts()
    {
        const QDate today(2026, 3, 10);
        // Most alerts get a row that must count beside near misses that must not: one day too
        // late, already settled, or wrongly flagged. Rows that need a generated key take it by
        // SELECT, so the fixture does not depend on where numbering starts.
        co().Execute(QStringLiteral(
            "INSERT INTO dbo.HeadS (M_Num, User_Date, T_BEDEH, T_BESTAN, Balance, Fiexd) VALUES "
            " (1, '2026-03-01', 10, 10, false, false), (2, '2026-03-02', 5, 5, false, true), (3, '2026-03-09', 7, 7, true, false);"
            "INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_Date, Ch_IsLastStatus, Ch_CanChangeStatus) VALUES "
            " ('1', 7, '2026-03-15 10:00', true, true),"   // paid, due on the last day of a 5-day window
            " ('1', 7, '2026-03-16', true, true),"         // one day later
            " ('1', 7, '2026-03-11', false, true),"        // not its last status
            " ('0', 0, '2026-03-12', true, true), ('0', 0, '2026-03-01', true, true), ('0', 0, '2026-03-12', true, false),"
            " ('0', 5, '2026-01-01', true, true), ('0', 5, '2026-02-20', true, true);"
            "INSERT INTO dbo.InFlow (Ch_AutoId, ActionType, ActionDate, Action_S_A_Num) "
            " SELECT Ch_AutoId, 1, NULL, NULL FROM dbo.Cheqe WHERE Ch_Status = 5;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('1', 'a');"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('k1', 'k1'), ('k2', 'k2'), ('k3', 'k3'), ('k4', 'k4');"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi, kala_Min, Kala_Max) VALUES "
            " ('1', 'k1', 2, 5, 0), ('1', 'k2', 1, 3, 10), ('1', 'k3', 50, 0, 20), ('1', 'k4', 50, 0, 0);"
            "INSERT INTO dbo.H_FO (NuFO, FO_Date, Usance, IdLinkNumber) VALUES "
            " (1, '2026-03-01', '1404/12/01', 100), (2, '2026-03-06', '1404/12/25', 101), (3, '2026-03-06', '1405/02/01', 102),"
            " (4, '2026-03-07', ' ', 103);"
            "INSERT INTO dbo.H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Vajh) VALUES (1, 100, 50), (2, 100, 100), (3, 100, 0), (4, 100, 0);"
            "INSERT INTO dbo.LinkNumberTax (LinkId) VALUES (100);"
            "INSERT INTO dbo.H_Draft (D_Kind, NuDelFactor, ID_LinkNumberTax) SELECT 6, 3, rID FROM dbo.LinkNumberTax;"
            "INSERT INTO dbo.TGH_DGhest (Gh_HRowID, Gh_GhestNu, Gh_GhestDate, Gh_GhestStatus) VALUES "
            " (1, 1, '2026-03-13', 'NP'), (1, 2, '2026-03-14', 'NP'), (1, 3, '2026-03-12', 'P');"
            "INSERT INTO dbo.TLo_DLoan (L_HRowID, L_GhestNu, L_GhestDate, L_GhestStatus) VALUES "
            " (1, 1, '2026-03-10', 'NP'), (1, 2, '2026-04-30', 'NP');"
            "INSERT INTO dbo.FutureCommiment (CommimentDate, DoState) VALUES "
            " ('1404/12/20', 'N'), ('1404/12/28', 'N'), ('1404/12/20', 'Y');"));
        // Voucher 1 is unfixed as well, yet the next two checks expect 0 and not 1: only the last
        // voucher is looked at, with no falling back to an earlier one.
        QCOMPARE(notices::LastUnfixedVoucher(co(), today), 3);
        QCOMPARE(notices::LastUnfixedVoucher(co(), QDate(2026, 3, 9)), 0);  // the last one was entered today
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = NULL WHERE M_Num = 3"));
        QCOMPARE(notices::LastUnfixedVoucher(co(), today), 0);  // no state counts as fixed
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE M_Num = 3"));
        // Today plus 5 is 15 March, and the cheque of that day carries the time 10:00. It must
        // still count, so the end of the window is the whole day, not its midnight. With 6 days
        // the cheque of 16 March joins it.
        QCOMPARE(notices::PaidChequesDue(co(), today, 5), 1);
        QCOMPARE(notices::PaidChequesDue(co(), today, 6), 2);
        // The window has no lower end: the cheque of 1 March, already past, counts with that of 12
        // March. The third row has the same date of 12 March but cannot change status, so it is
        // left out.
        QCOMPARE(notices::ReceivedChequesDue(co(), today, 5), 2);
        // The InFlow rows have no ActionDate, and the results follow the cheques' own dates: 1
        // January is 68 days back and 20 February 18 days. A limit of 25 days therefore finds one,
        // and a limit of 10 finds both.
        QCOMPARE(notices::ChequesLateInCollection(co(), QDateTime(today, QTime(12, 0)), 25), 1);
        QCOMPARE(notices::ChequesLateInCollection(co(), QDateTime(today, QTime(12, 0)), 10), 2);
        // k1 has 2 against a minimum of 5 and k2 has 1 against 3. k3 and k4 have a minimum of 0
        // and stock of 50.
        QCOMPARE(notices::GoodsBelowMinimum(co()), 2);
        QCOMPARE(notices::GoodsAboveMaximum(co()), 1);  // a maximum of 0 is no maximum
        // The Balance flag decides, not the sums: all three vouchers have equal totals, but 1 and
        // 2 are flagged false.
        QCOMPARE(notices::UnbalancedVouchers(co()), 2);
        // Invoice 1 fell due on 1404/12/01 with 50 of 100 covered. Invoices 2 and 3 fall due after
        // today. Invoice 4 has nothing covered but a blank due date, which would sort before any
        // real date if compared as text, so blanks must be kept out.
        QCOMPARE(notices::OverdueInvoices(co(), today), 1);  // 10 March 2026 is 1404/12/19
        // Today plus 3 reaches 13 March, and one day more brings in the 14th. The instalment of 12
        // March lies inside both windows but has status P and is not counted.
        QCOMPARE(notices::InstalmentsDue(co(), today, 3), 1);
        QCOMPARE(notices::InstalmentsDue(co(), today, 4), 2);
        // A window of 0 days still covers today itself.
        QCOMPARE(notices::LoanInstalmentsDue(co(), today, 0), 1);
        QCOMPARE(notices::CommitmentsDue(co(), today, 1), 1);  // 1404/12/20 is 11 March
        // Invoices of 6 March whose time to send ends in 3 days (7 - 3 = 4 days after their
        // date): 2 and 3; 3 was deleted by a sent deletion draft.
        QCOMPARE(notices::InvoicesToSendForTax(co(), today, 3), 1);
        QCOMPARE(notices::InvoicesToSendForTax(co(), today, 4), 1);  // invoice 4, of 7 March
        // 7 - 2 = 5 days after their date means invoices of 5 March, and there are none. Invoice
        // 1, of 1 March, is not picked up either: the count is for one exact day, not for
        // everything older.
        QCOMPARE(notices::InvoicesToSendForTax(co(), today, 2), 0);
    }

    void birthdays_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("expected");
        // Birthdays: 28 Dec, 31 Dec, 1 Jan, 4 Jan, 5 Jan, 10 Mar, none.
        QTest::newRow("over the year's end") << QDate(2026, 12, 25) << 10 << 4;
        // The window ends on 4 January, so it takes 28 and 31 December and 1 and 4 January, and
        // stops just short of the 5th.
        QTest::newRow("from 28 December for 7 days") << QDate(2026, 12, 28) << 7 << 4;
        QTest::newRow("just into January") << QDate(2026, 12, 31) << 1 << 2;
        QTest::newRow("inside the year") << QDate(2026, 3, 1) << 9 << 1;
        QTest::newRow("both ends included") << QDate(2027, 1, 1) << 3 << 2;
        QTest::newRow("the day itself") << QDate(2026, 3, 10) << 0 << 1;
        // A window longer than a year must count each birthday once, not again on its second
        // passing. The row without a date stays out, which leaves 6 of 7.
        QTest::newRow("a whole year") << QDate(2026, 6, 1) << 400 << 6;
    }
    void birthdays()
    {
        QFETCH(QDate, today);
        QFETCH(int, days);
        QFETCH(int, expected);
        // The slot runs once per data row, so the table is emptied first or the counts would grow.
        // Birthday 'c' has a time of 08:30: in "just into January" the window ends on that day,
        // and the time must not push it out.
        co().Execute(QStringLiteral(
            "DELETE FROM dbo.Telephone;"
            "INSERT INTO dbo.Telephone (Name, BierthDate) VALUES ('a', '1980-12-28'), ('b', '1975-12-31'),"
            " ('c', '1990-01-01 08:30'), ('d', '2001-01-04'), ('e', '1999-01-05'), ('f', '1985-03-10'), ('g', NULL);"));
        QCOMPARE(notices::BirthdaysWithin(co(), today, days), expected);
    }
    void birthdayConditionFiltersThePhoneBook()
    {
        // BirthdayCondition is given a number of days but no date, so the birthdays are built
        // around the database's current_date and not the test clock. 'later' falls exactly on the
        // last of the 3 days, and 'past' was yesterday.
        co().Execute(QStringLiteral(
            "DELETE FROM dbo.Telephone;"
            "INSERT INTO dbo.Telephone (Name, BierthDate) VALUES ('today', current_date - interval '30 years'),"
            " ('later', current_date + 3 - interval '20 years'), ('past', current_date - 1 - interval '20 years');"));
        db::Query q(&co());
        // The macro follows a bare "true", so the condition has to bring its own leading AND. The
        // screen's other filters can be joined on in the same way.
        q.SetSQL(QStringLiteral("SELECT Name FROM dbo.Telephone WHERE true &Filtering ORDER BY Name"));
        q.SetMacro(u"Filtering", notices::BirthdayCondition(3));
        q.Open();
        QStringList names;
        for (q.First(); !q.Eof(); q.Next())
            names << q.FieldByName(u"Name").AsString();
        QCOMPARE(names, (QStringList{"later", "today"}));
    }

    // The web-invoice notice on the test clock: counted every 120 s, blinking every 2 s in
    // the full edition only, hidden once everything is sent.
    void webInvoiceNoticeAndBlinking()
    {
        // The clock is fixed before the timer is made, so the ticks come only from AdvanceSeconds
        // and fall on exact seconds.
        sys::Clock::SetFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        const QString savedExe = Installation().AppExeName;
        sys::Timer web(nullptr, 120000);
        n->AttachWebTimer(web);
        // Invoices 1, 2 and 3 count, since both of their codes are Web or APK, in any mix. 4 has a
        // SendItem row, and 5 and 6 have only one such code each.
        co().Execute(QStringLiteral(
            "INSERT INTO dbo.H_Ravudu (R_Nu, Cash_Code, Cashier_Code) VALUES (1, 'Web', 'Web'), (2, 'APK', 'APK'),"
            " (3, 'Web', 'APK'), (4, 'APK', 'APK'), (5, '1', 'Web'), (6, 'Web', '2');"
            "INSERT INTO dbo.H_Ravudu_SendItem (R_Nu) VALUES (4);"));
        QVERIFY(n->PShowWebFactor->isHidden());
        // One second short of the period nothing may show yet: attaching the timer does not count
        // at once.
        sys::Clock::AdvanceSeconds(119);
        QVERIFY(n->PShowWebFactor->isHidden());
        sys::Clock::AdvanceSeconds(1);
        QVERIFY(!n->PShowWebFactor->isHidden());
        QVERIFY(n->SumWebFactor->isEnabled());
        QCOMPARE(n->SumWebFactor->text(),
                 QStringLiteral("شما ") + "3" + QStringLiteral(" فاکتور صادر شده از سمت سايت داريد که ارسال نشده است "));
        QVERIFY(n->ShowColor->Enabled());

        auto colour = [this] { return n->SumWebFactor->palette().color(QPalette::WindowText); };
        const QColor red(0xFF, 0x40, 0x40), grey(0xAB, 0xAB, 0xAB);
        // The name is changed while the notice is already showing, so the edition has to be looked
        // at on each blink and not just once at the start.
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("Corvantisen"));
        QCOMPARE(colour(), red);
        sys::Clock::AdvanceSeconds(2);
        QCOMPARE(colour(), grey);
        sys::Clock::AdvanceSeconds(2);
        QCOMPARE(colour(), red);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("RAVUDU"));
        // Ten seconds hold five blinks. Starting from red, an odd number of changes would end on
        // grey, so red here shows that the blinking really stopped.
        sys::Clock::AdvanceSeconds(10);
        QCOMPARE(colour(), red);

        co().Execute(QStringLiteral("INSERT INTO dbo.H_Ravudu_SendItem (R_Nu) VALUES (1), (2), (3);"));
        // 134 seconds have passed since the timer was attached, so this step crosses the tick at
        // 240, where the rows are counted again and none are left.
        sys::Clock::AdvanceSeconds(120);
        QVERIFY(n->PShowWebFactor->isHidden());
        QVERIFY(!n->PShowWebFactor->isEnabled());
        QVERIFY(!n->ShowColor->Enabled());
        SetInstallationValue(&TInstallation::AppExeName, savedExe);
        sys::Clock::SetReal();
    }

    void advertisementPictureHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The number of leading bytes that must be dropped: 8 for a recognised header, 0 when the
        // bytes have to come back untouched.
        QTest::addColumn<int>("skipped");
        const QByteArray pic = png(Qt::red);
        QTest::newRow("with its header") << withHeader(pic) << 8;
        QTest::newRow("none") << pic << 0;
        QByteArray wrongLength = withHeader(pic);
        // The header now gives a length one less than what follows it, so it is not taken for a
        // header and nothing is cut.
        wrongLength.append('x');
        QTest::newRow("length not the rest") << wrongLength << 0;
        // Shorter than a header, though it begins like one: the length must be checked before the
        // fields are read.
        QTest::newRow("short") << QByteArray("\x01\x00", 2) << 0;
    }
    void advertisementPictureHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, skipped);
        QCOMPARE(notices::AdvertisementPicture(bytes), bytes.mid(skipped));
    }

    // The strip against the stand-in service: pictures that do not decode are left out,
    // two alternate every 10 s, links open only as web addresses.
    void advertisementSlider()
    {
        net::UpdateServiceStandIn svc;
        QVERIFY(svc.Start());
        // The first picture has the header and the third has none, so both forms have to load. The
        // broken one sits between them, which shows that leaving it out does not end the loading.
        svc.ads = {ad(withHeader(png(Qt::red)), QStringLiteral("https://example.org/a"), QStringLiteral("first")),
                   ad(QByteArray("not a picture"), QStringLiteral("https://example.org/x"), QStringLiteral("broken")),
                   ad(png(Qt::blue), QStringLiteral("file:///bin/sh"), QStringLiteral("second"))};
        sys::Clock::SetFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        // Declared outside the function passed below, because that function returns a bare
        // pointer: the proxy must stay alive while LoadAdvertisements uses it.
        std::unique_ptr<net::IService> proxy;
        n->LoadAdvertisements([&] {
            proxy = net::GetUpdateService(false, svc.ServiceAddress());
            return proxy.get();
        });
        QCOMPARE(svc.calls.size(), 1);
        QCOMPARE(svc.calls[0].operation, QStringLiteral("GetAdsList"));
        QCOMPARE(svc.calls[0].members.value(0).name, QStringLiteral("Ads_Kind"));
        QCOMPARE(svc.calls[0].members.value(0).value, QStringLiteral("4"));
        QVERIFY(!n->Panel1->isHidden());
        QCOMPARE(n->PictureCount(), 2);
        QCOMPARE(n->RzURLLabel1->text(), QStringLiteral("first"));
        QCOMPARE(n->img2->pixmap().toImage().pixelColor(n->img2->pixmap().width() / 2, n->img2->pixmap().height() / 2),
                 QColor(Qt::red));
        QVERIFY(n->Timer1->Enabled());

        UrlCatcher browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        // File addresses are caught too, so one opened by mistake would show up in the list
        // instead of reaching the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
        n->img2DblClick();
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});

        sys::Clock::AdvanceSeconds(10);
        QCOMPARE(n->SliderIndex(), 1);
        QCOMPARE(n->RzURLLabel1->text(), QStringLiteral("second"));
        QCOMPARE(n->img2->toolTip(), QStringLiteral("second"));
        n->img2DblClick();  // a file address is never opened
        // The label is a second way to the same link, so it has to refuse the file address as
        // well. The count stays at 1 from the earlier https link.
        QTest::mouseClick(n->RzURLLabel1, Qt::LeftButton);
        QCOMPARE(browser.opened.size(), 1);
        // After the last picture the index returns to 0.
        sys::Clock::AdvanceSeconds(10);
        QCOMPARE(n->SliderIndex(), 0);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // n is shared with the tests that follow, so its slider is stopped here and does not go on
        // changing pictures.
        n->Timer1->Stop();
        sys::Clock::SetReal();
    }
    void advertisementsEmptyOrFailing()
    {
        net::UpdateServiceStandIn svc;
        QVERIFY(svc.Start());
        TActionDispatcher own(area, mw);  // its notice actions die with it
        // Declared after its dispatcher, so it is destroyed before it.
        TNotices fresh(panel, own, [this] { return &co(); });
        std::unique_ptr<net::IService> proxy;
        auto obtain = [&] {
            proxy = net::GetUpdateService(false, svc.ServiceAddress());
            return proxy.get();
        };
        // Shown first, so that finding it hidden afterwards proves that the empty list hid it.
        fresh.Panel1->show();
        fresh.LoadAdvertisements(obtain);
        QVERIFY(fresh.Panel1->isHidden());
        QVERIFY(!fresh.Timer1->Enabled());

        svc.ads = {ad(png(Qt::green), QStringLiteral("http://example.org/one"), QStringLiteral("one"))};
        fresh.LoadAdvertisements(obtain);
        QVERIFY(!fresh.Panel1->isHidden());
        QVERIFY(!fresh.Timer1->Enabled());  // one picture: nothing to change

        qxtest::DialogScript script;
        // The answer is queued before the call, since the failure is reported in a dialog that has
        // to be closed for LoadAdvertisements to return.
        script.Answer(mrClose);
        svc.faultText = QStringLiteral("down for maintenance");
        fresh.LoadAdvertisements(obtain);
        QCOMPARE(script.Texts().size(), 1);
        QVERIFY(script.Texts().at(0).startsWith(QStringLiteral("ارتباط با سرور برقرار نمي باشد")));
        QVERIFY(script.Texts().at(0).contains(QStringLiteral("down for maintenance")));
        QCOMPARE(fresh.PictureCount(), 1);  // what was added stays
    }

    // A screen not built yet: the notice does nothing, not even the right test. A built
    // one: the right first, with its refusal; a party statement without a party: nothing.
    void noticeOperations()
    {
        qxtest::DialogScript script;
        // None of these screens was registered in initTestCase. Access has not been granted
        // either, so a rights test run first would have put up a refusal.
        n->ShowNotPayGhest(3);
        n->ShowNotPayLoan(3);
        n->ShowTaxSend(QDate(2026, 3, 10));
        QVERIFY2(script.Texts().isEmpty(), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(area->subWindowList().size(), 0);
        n->ViewGuysBill(QString(), QStringLiteral("x"));
        QVERIFY(script.Texts().isEmpty());

        ResetAccess();  // no rights
        script.Answer(mrClose);
        n->ShowPCheqe(5);
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        QCOMPARE(area->subWindowList().size(), 0);
        UserAccess.F_P_Cheqe = true;
        // The end of the range is counted from today, so the clock is fixed around the call:
        // 1404/12/19 plus 5 days gives 1404/12/24.
        sys::Clock::SetFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        n->ShowPCheqe(5);
        sys::Clock::SetReal();
        QCOMPARE(area->subWindowList().size(), 1);
        auto* cheques = qobject_cast<TFChequeStandIn*>(area->subWindowList().at(0)->widget());
        QVERIFY(cheques);
        // A list of one entry also shows that the range button ran once, after the date was set.
        QCOMPARE(cheques->ranges, QStringList{"1404/12/24"});  // 15 March 2026
        ResetAccess();
        area->closeAllSubWindows();
        // No event loop runs here, so pending deletions are carried out by hand. Otherwise the
        // closed cheque window could still be in the list when it is next expected to be empty.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The reminder's list needs the menu's right.
        script.Clear();
        script.Answer(mrClose);
        n->ShowKalaMoreThanMax();
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        QCOMPARE(area->subWindowList().size(), 0);
        UserAccess.Rep_ViewMinMaxMojodi = true;
        n->ShowKalaMoreThanMax();
        QCOMPARE(area->subWindowList().size(), 1);
        auto* s = qobject_cast<TFMinMaxStandIn*>(area->subWindowList().at(0)->widget());
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("گزارش كالاهايي با موجودي بيشتر از حداكثر"));
        // The screen is already open, so the window count stays at 1 and s, taken before this
        // call, shows the new title.
        n->ShowKalaLessFromMin();
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(s->windowTitle(), QStringLiteral("گزارش كالاهايي با موجودي كمتر از حداقل"));
        // 1 is the maximum kind from the first opening and 0 the minimum kind from the second, in
        // the order asked.
        QCOMPARE(s->inits, (QList<int>{1, 0}));
        QCOMPARE(area->activeSubWindow()->widget(), s);
        area->closeAllSubWindows();
    }
};

QX_TEST_CLASS(TstNotices)
#include "tst_notices.moc"
