// The proposed parties: a request converted into a buyer named by its name and mobile,
// with its app details and its mark in one unit (a failure after the party leaves
// nothing), a second conversion refused, a deleted request left alone and listed; the app
// user and its mobile as one unit (a device already in use leaves no app user), the
// password kept as a one-way hash, the login details by SMS; the rights on the server.

#include "core/UAccess.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USecrets.h"
#include "core/USms.h"
#include "parties/UConvertDraftGuy.h"
#include "parties/UParties.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

class TstDraftGuy : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> bedeh{&TCompanyOptions::Acc_Bedeh}, bestan{&TCompanyOptions::Acc_Bestan};

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }
    // A request under review; its id.
    int request(const char* name, const char* mobile, const char* imei = "358240051111110")
    {
        return w->yearValue(QStringLiteral(
                                "INSERT INTO dbo.Guy_Draft (G_Name, G_Mobile, G_Tel, G_Addr, G_NCode, G_SugUser, G_SugPass, "
                                "Ref_IemiCode, G_FPicType, G_LatPoint, G_LongPoint, G_ShopArea, RefKind) VALUES "
                                "('%1', '%2', '02144556677', 'تهران', '0012345678', 'ali', 'p@ss-1', '%3', 'jpg', '35.7', "
                                "'51.4', 40, 'APK') RETURNING GD_RID")
                                .arg(QString::fromUtf8(name), QString::fromLatin1(mobile), QString::fromLatin1(imei)))
            .toInt();
    }
    // The window on the request with this id.
    std::unique_ptr<TFConvertDraftGuy> windowOn(int id)
    {
        auto f = std::make_unique<TFConvertDraftGuy>();
        f->show();
        f->MsDraft.Locate(u"GD_RID", QVariantList{id});
        return f;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("draftguy"));
        w->LoggedIn(QStringLiteral("5000"), {"F_ApkDraftGuy", "F_Guys"});
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("10020001"));
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("30010001"));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->year(QStringLiteral(
            "DELETE FROM dbo.APK_Mobiles; DELETE FROM dbo.APK_Users; DELETE FROM dbo.Guys_Info; DELETE FROM dbo.Guy_Draft;"
            "DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS; DELETE FROM dbo.LinkNumber; DELETE FROM dbo.Guy_Group_Member;"
            "DELETE FROM dbo.Guys_Acc; DELETE FROM dbo.Guys;"
            "DELETE FROM dbo.Accounting_Code WHERE length(Acc_Code) = 13 AND left(Acc_Code, 8) IN ('10020001', '30010001');"
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = '50010002';"));
        SendSingleSmsPeer() = {};
    }

    // The party is named by the name immediately followed by the mobile; the request is
    // marked and its app details copied; a second conversion is refused; a deleted request
    // stays listed as deleted and is not converted.
    void convertingAndDeleting()
    {
        const int id = request("علی رضایی", "09121234567");
        const int gone = request("حذفی", "09120000000", "358240052222220");
        auto f = windowOn(id);
        QCOMPARE(f->B_New->text(), QStringLiteral("F2 = ثبت شخص درخواستی "));
        QCOMPARE(f->E_SugPass->echoMode(), QLineEdit::Password);
        QVERIFY(!f->E_SugPass->text().isEmpty());   // masked: the password itself stays on the server
        QVERIFY(!f->E_SugPass->text().contains(QStringLiteral("p@ss")));
        QCOMPARE(f->E_Mobile->text(), QStringLiteral("09121234567"));
        {
            qxtest::DialogScript script;
            script.Answer(mrClose).Answer(mrNo);
            f->NewRecord();
            QCOMPARE(script.Texts(), (QStringList{kMsgPartyCreated, QStringLiteral(
                "آیا می خواهید برای مشتری ایجاد شده کاربری دسترسی به اپلیکیشن موبایل نیز ایجاد شود؟")}));
        }
        const QString code = text(QStringLiteral("SELECT ConvertedCode FROM dbo.Guy_Draft WHERE GD_RID = %1").arg(id));
        QVERIFY(!code.isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT G_Name || '|' || mobile || '|' || G_Kind FROM dbo.Guys WHERE Guy_Code = '%1'").arg(code)),
                 QStringLiteral("علی رضایی09121234567|09121234567|0"));
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', G_FPicType, G_LatPoint, G_LongPoint, G_ShopArea, G_FPic IS NULL) "
                                     "FROM dbo.Guys_Info WHERE G_Code = '%1'").arg(code)),
                 QStringLiteral("jpg|35.7|51.4|40|t"));
        QCOMPARE(text(QStringLiteral("SELECT Status FROM dbo.Guy_Draft WHERE GD_RID = %1").arg(id)), QStringLiteral("C"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.APK_Users")), 0);
        QCOMPARE(f->MsDraft.FieldByName(u"State").AsString(), QStringLiteral("تبدیل شده"));

        {
            qxtest::DialogScript script;
            script.Answer(mrClose);
            f->NewRecord();
            QCOMPARE(script.Texts(), QStringList{QStringLiteral("این شخص قبلا ثبت شده است")});
        }
        // Deleting: asked, marked, still listed (maroon), then never converted.
        QVERIFY(f->MsDraft.Locate(u"GD_RID", QVariantList{gone}));
        {
            qxtest::DialogScript script;
            script.Answer(mrYes);
            f->DeleteRecord();
            QCOMPARE(script.Texts(), QStringList{QStringLiteral("آیا مطمئن به حذف شخص هستید؟")});
        }
        QVERIFY(f->MsDraft.Locate(u"GD_RID", QVariantList{gone}));
        QCOMPARE(f->MsDraft.FieldByName(u"State").AsString(), QStringLiteral("حذف شده"));
        {
            qxtest::DialogScript script;
            f->NewRecord();
            QVERIFY(script.Texts().isEmpty());
            QVERIFY(script.Unexpected().isEmpty());
        }
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Guys")), 1);
        QCOMPARE(text(QStringLiteral("SELECT Status FROM dbo.Guy_Draft WHERE GD_RID = %1").arg(gone)), QStringLiteral("D"));
    }

    // A refusal of the party and a failure after it both leave the request under review
    // and no party.
    void aFailedConversionWritesNothing()
    {
        const int id = request("تکراری", "09121111111");
        w->year(QStringLiteral("INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('9', 'تکراری09121111111')"));
        auto f = windowOn(id);
        {
            qxtest::DialogScript script;
            script.Answer(mrClose);
            f->NewRecord();
            QCOMPARE(script.Texts(), QStringList{kMsgPartyNameExists});
        }
        w->year(QStringLiteral("DELETE FROM dbo.Guys"));
        // The app details cannot be written: the party made before them goes too.
        w->year(QStringLiteral(
            "CREATE FUNCTION pg_temp.fail() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'no details'; END $$;"
            "CREATE TRIGGER T_Fail BEFORE INSERT ON dbo.Guys_Info FOR EACH ROW EXECUTE FUNCTION pg_temp.fail();"));
        {
            qxtest::DialogScript script;
            script.Answer(mrClose);
            f->NewRecord();
            QCOMPARE(script.Texts().size(), 1);
            QVERIFY2(script.LastText().startsWith(kMsgInsertFailed), qPrintable(script.LastText()));
        }
        w->year(QStringLiteral("DROP TRIGGER T_Fail ON dbo.Guys_Info"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Guys")), 0);
        QCOMPARE(text(QStringLiteral("SELECT Status || coalesce(ConvertedCode, '-') FROM dbo.Guy_Draft WHERE GD_RID = %1").arg(id)),
                 QStringLiteral("W-"));
    }

    // The app user with its mobile: a year's access from now, the password as a one-way
    // hash, the login details sent; a device already in use leaves no app user.
    // The requester's password is kept enciphered and opened only for the app user; one
    // that does not open (another installation's key) makes no app user, and says so.
    void aPasswordThatDoesNotOpenMakesNoAppUser()
    {
        const int id = request("رمز ناخوانا", "09121112233");
        QVERIFY(text(QStringLiteral("SELECT G_SugPass FROM dbo.Guy_Draft WHERE GD_RID = %1").arg(id)).startsWith(u"SK3:"));
        const QString key = text(QStringLiteral("SELECT encode(Key_Bytes, 'hex') FROM dbo.SecretKey"));
        w->year(QStringLiteral("UPDATE dbo.SecretKey SET Key_Bytes = public.gen_random_bytes(32)"));
        auto f = windowOn(id);
        {
            qxtest::DialogScript script;
            script.Answer(mrClose).Answer(mrYes).Answer(mrClose);
            f->NewRecord();
            QCOMPARE(script.LastText(), kMsgSecretUnreadable);
        }
        w->year(QStringLiteral("UPDATE dbo.SecretKey SET Key_Bytes = decode('%1', 'hex')").arg(key));
        QVERIFY(!text(QStringLiteral("SELECT ConvertedCode FROM dbo.Guy_Draft WHERE GD_RID = %1").arg(id)).isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.APK_Users")), 0);
    }

    void theAppUserAndItsMobileAreOneUnit()
    {
        QString sentTo, sent;
        SendSingleSmsPeer() = [&](const QString& m, const QString& t) {
            sentTo = m;
            sent = t;
            return true;
        };
        const int first = request("اول", "09121234567");
        const int second = request("دوم", "09127654321");   // the same device
        auto f = windowOn(first);
        {
            qxtest::DialogScript script;
            script.Answer(mrClose).Answer(mrYes).Answer(mrYes).Answer(mrClose);
            f->NewRecord();
            QCOMPARE(script.Texts().size(), 4);
            QCOMPARE(script.Texts().at(3), QStringLiteral("پيامکهاي مورد نظر به درستي ارسال گرديد"));
        }
        const QString code = text(QStringLiteral("SELECT ConvertedCode FROM dbo.Guy_Draft WHERE GD_RID = %1").arg(first));
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', u.AU_KindApp, u.AU_Active, u.AU_EDate - u.AU_BDate, m.AM_Mobile, "
                                     "m.AM_UserName, m.AM_Password <> 'p@ss-1', public.crypt('p@ss-1', m.AM_Password) = m.AM_Password) "
                                     "FROM dbo.APK_Users u JOIN dbo.APK_Mobiles m ON m.APuser_ID = u.RowID WHERE u.AU_GCode = '%1'")
                          .arg(code)),
                 QStringLiteral("VI|t|365 days|09121234567|ali|t|t"));
        QCOMPARE(sentTo, QStringLiteral("09121234567"));
        QCOMPARE(sent, ApkLoginSmsText(FDM0 ? FDM0->Co_Name : QString(), QStringLiteral("ali"), QStringLiteral("p@ss-1")));
        QVERIFY(sent.endsWith(QStringLiteral("نام کاربری : ali کلمه عبور : p@ss-1 ")));

        QVERIFY(f->MsDraft.Locate(u"GD_RID", QVariantList{second}));
        {
            qxtest::DialogScript script;
            script.Answer(mrClose).Answer(mrYes).Answer(mrClose);
            f->NewRecord();
            QCOMPARE(script.LastText(), QStringLiteral("شماره دستگاه 358240051111110قبلا استفاده شده است."));
        }
        const QString code2 = text(QStringLiteral("SELECT ConvertedCode FROM dbo.Guy_Draft WHERE GD_RID = %1").arg(second));
        QVERIFY(!code2.isEmpty());   // the party stays converted
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.APK_Users WHERE AU_GCode = '%1'").arg(code2)), 0);
        // The procedures' own codes.
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.New_APKUsers('%1', now()::timestamp, now()::timestamp, true, 'VI')")
                          .arg(code)),
                 QStringLiteral("-3"));
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.New_APKUsers('77777', NULL, NULL, true, 'VI')")),
                 QStringLiteral("-10"));
        const QString uid = text(QStringLiteral("SELECT RowID FROM dbo.APK_Users WHERE AU_GCode = '%1'").arg(code));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_APKMobiles(%1, '09121234567', 'other', 'x', 'y', true)").arg(uid)),
                 QStringLiteral("-2"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_APKMobiles(%1, '0912', 'other', 'x', 'y', true)").arg(uid)),
                 QStringLiteral("-10"));
    }

    // The server refuses a user without the proposed parties' rights; the window keeps
    // its commands off for him.
    void rightsAreTheServers()
    {
        const int id = request("بی حق", "09123333333");
        auto s = w->UserSession(QStringLiteral("5101"), {QStringLiteral("201001")});
        try {
            s->ExecScalar(QStringLiteral("SELECT dbo.Convert_GuyDraft(%1, '100')").arg(id));
            QFAIL("converted without the right");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("42501"));
        }
        try {
            s->ExecScalar(QStringLiteral("SELECT dbo.Del_GuyDraft(%1)").arg(id));
            QFAIL("deleted without the right");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("42501"));
        }
        s.reset();
        auto b = w->UserSession(QStringLiteral("5102"), {QStringLiteral("202004")});
        QCOMPARE(b->ExecScalar(QStringLiteral("SELECT dbo.Del_GuyDraft(%1)").arg(id)).toInt(), 1);
        b.reset();
        w->LoggedIn(QStringLiteral("5000"), {"F_Guys"});
        auto f = windowOn(id);
        QVERIFY(!f->B_New->isEnabled());
        QVERIFY(!f->B_Delete->isEnabled());
        w->LoggedIn(QStringLiteral("5000"), {"F_ApkDraftGuy", "F_Guys"});
    }
};

QX_TEST_CLASS(TstDraftGuy)
#include "tst_draftguy.moc"
