// The party list window and the party's further detail accounts as a user drives them,
// with a stand-in party editor under the editor's class name: the name and code searches,
// a creation with its phone-book and producer questions (the producer code proposed for
// short and long codes), a change that brings the one phone-book copy up to date (none and
// two copies left alone), a deletion, the member card, the export; accounts added under a
// heading and removed in both answers of the second question, a refused deletion leaving
// the account linked.

#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFast.h"
#include "core/UFormRegistry.h"
#include "core/UAccess.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "parties/UGuyTafzil.h"
#include "parties/UGuys.h"
#include "platform/devices/MifareReader.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"
#include "platform/system/Paths.h"
#include "parties/tests/PartyEntries.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// The stand-in editor: what the openers asked of it, and the entry it confirms.
struct StandIn {
    // One mode is appended per opening. Tests compare the whole list, so an editor opened once too
    // often fails them just as a wrong mode does.
    QList<TPartyEditorMode> modes;
    QStringList filled;
    // Set this before running the command: the opener reads it as if the user had typed it into
    // the editor.
    PartyEntry entry;
};
// Shared by the callbacks below, which capture nothing and so need an object at namespace scope.
// init() empties it before each test.
StandIn standIn;

// A bare dialog with no fields of its own. A test's DialogScript closes it, and the entry comes
// from standIn, not from widgets.
class TStandInEditor : public QDialog {
public:
    explicit TStandInEditor(QWidget* owner) : QDialog(owner) { setObjectName(QStringLiteral("FGuys_NE")); }
};

void registerStandIn()
{
    // The openers create the editor by class name through the registry, so registering this
    // factory is enough to have them show the bare dialog.
    RegisterForm(kPartyEditorClass, [](QWidget* owner) -> QWidget* { return new TStandInEditor(owner); });
    // The peer is the opener's way to talk to the editor. Here prepare and fillForEdit only
    // record, with the fill data ignored, and entry returns standIn.entry whatever the dialog
    // holds.
    PartyEditorPeer() = TPartyEditorPeer{
        .prepare = [](QDialog&, TPartyEditorMode m) { standIn.modes << m; },
        .fillForEdit = [](QDialog&, const QString& code, const TPartyEditFill&) { standIn.filled << code; },
        .entry = [](const QDialog&) { return standIn.entry; },
    };
}

using qxtest::party;

// Compared character by character with what the dialogs show. These texts use the Arabic yeh (ي),
// so retyping them with the Persian one (ی) makes the comparisons fail although they look alike.
const QString kAskPhoneBook = QStringLiteral("آيا مي خواهيد اطلاعات شخص فوق به دفتر تلفن اضافه شود");
const QString kAskProducer = QStringLiteral("آيا مي خواهيد شخص مورد نظر به عنوان توليد کننده نيز به سيستم معرفي شود");

} // namespace

class TstGuys : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // One entry for each option and session value that initTestCase() sets. Being members they
    // last for the whole run, unlike the local Kept objects that cover a single test or block.
    qxtest::Kept<QString> bedeh{&TCompanyOptions::Acc_Bedeh}, bestan{&TCompanyOptions::Acc_Bestan}, visGuys{&TSession::VisGuys}, visAcc{&TSession::VisAcc}, vGuys{&TCompanyOptions::VGuysDef};
    qxtest::Kept<bool> branch{&TInstallation::BranchMode};

    // A NULL result becomes an empty string. accounts() depends on it: string_agg over no rows
    // gives NULL, which is how furtherAccounts() sees that no link is left.
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }
    // Goes through CreateParty() instead of a plain INSERT, so the party also gets its first
    // account (furtherAccounts() counts on it). The one scripted answer closes the creation
    // message. No phone-book copy is made, even with a telephone; tests that need one insert it.
    // The telephone must be plain Latin text.
    void make(const char* code, const char* name, int kind = 0, const char* tel = nullptr)
    {
        qxtest::DialogScript script;
        script.Answer(mrClose);
        PartyEntry e = party(code, name, kind);
        if (tel)
            e.Tel = QString::fromLatin1(tel);
        QCOMPARE(CreateParty(e), 1);
    }
    // Reads the dataset behind the grid in its own order, so a comparison checks the sorting as
    // well as the content.
    QString shown(TFGuys& f) { return qxtest::Column(f.MsGuys, u"Guy_Code").join(u','); }
    // Gives heading/account pairs in account order, such as "10020001/1002000100001": the
    // 13-character account is its 8-character heading followed by the number 00001.
    QString accounts(const char* code)
    {
        return text(QStringLiteral("SELECT string_agg(P_Code || '/' || Acc_Code, ' ' ORDER BY Acc_Code) FROM dbo.Guys_Acc "
                                   "WHERE G_Code = '%1'")
                        .arg(QString::fromLatin1(code)));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("guys"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Guys", "F_Account"});
        w->dm0.ThisYearIsActive = true;
        // The two headings under which party accounts are made. init() repeats both codes in its
        // DELETE and its AutoCode update, and several tests expect accounts beneath them, so
        // change them together.
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("10020001"));
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("30010001"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetCompanyOption(&TCompanyOptions::VGuysDef, QString());
        registerStandIn();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // Rows that refer to others go first: Sanad lines before their HeadS and before the
        // accounts they name, Guys_Acc before Guys. The length test of 13 removes the party
        // accounts but spares the 8-character headings themselves, which the tests still need.
        w->year(QStringLiteral(
            "DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS; DELETE FROM dbo.LinkNumber; DELETE FROM dbo.Telephone;"
            "DELETE FROM dbo.Sazandeh; DELETE FROM dbo.Guy_Group_Member; DELETE FROM dbo.Guys_Acc; DELETE FROM dbo.Guys;"
            "DELETE FROM dbo.Accounting_Code WHERE length(Acc_Code) = 13 AND left(Acc_Code, 8) IN ('10020001', '30010001');"
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"));
        // Without this, modes and codes recorded by an earlier test would appear in the whole-list
        // comparisons of the next.
        standIn = {};
        // yearRuleAndBranchMode() switches this on and leaves it on, and a form in branch mode
        // ignores keys that other tests press.
        SetInstallationValue(&TInstallation::BranchMode, false);
    }

    void searchesFilterByPattern()
    {
        make("1001", "فروشگاه كتاب");   // Arabic kaf: the search folds it
        make("1002", "پخش تهران");
        make("2001", "کتابفروشی شهر");
        TFGuys f;
        // A new form has read its list already; no separate opening call is needed.
        QCOMPARE(shown(f), QStringLiteral("1001,1002,2001"));
        // The blanks around the word must not count. The word ends one name and begins another,
        // and both have to be found, so the match may lie anywhere in the name.
        f.E_Search->setText(QStringLiteral(" کتاب "));
        f.FilterByName(f.E_Search->text());
        QCOMPARE(shown(f), QStringLiteral("1001,2001"));
        // An empty search lifts the filter instead of matching nothing.
        f.FilterByName(QString());
        QCOMPARE(shown(f), QStringLiteral("1001,1002,2001"));
        f.FilterByCode(QStringLiteral("200"));
        QCOMPARE(shown(f), QStringLiteral("2001"));
        // Delete in a search box asks to delete the current party and empties the box.
        qxtest::DialogScript script;
        // The answer is No, so all three parties must survive. The box is emptied all the same,
        // and the filter for 200 set above goes with it: the list returns to three rows.
        script.Answer(mrNo);
        f.E_SearchCode->setText(QStringLiteral("200"));
        QTest::keyClick(f.E_SearchCode, Qt::Key_Delete);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("آيا مطمئن هستيد؟")});
        QVERIFY(f.E_SearchCode->text().isEmpty());
        QCOMPARE(shown(f), QStringLiteral("1001,1002,2001"));
    }

    void producerCodeProposals()
    {
        // The proposal is 626 followed by the code padded with zeros to five digits: 7 gives 626 +
        // 00007, and 12345 fills the five places unpadded. Each result has the 8 characters that
        // the producer question demands.
        const struct {
            const char *code, *proposal;
        } cases[] = {{"7", "62600007"}, {"123", "62600123"}, {"12345", "62612345"}, {"1234", "62601234"}};
        for (const auto& c : cases)
            QCOMPARE(ProducerCodeProposal(QString::fromLatin1(c.code)), QString::fromLatin1(c.proposal));
    }

    // A seller with a telephone: both questions, the phone-book copy and the producer.
    void creationAsksPhoneBookAndProducer()
    {
        TFGuys f;
        // Name and telephone carry outer blanks on purpose; the phone-book and producer rows
        // checked below must hold them trimmed.
        standIn.entry = party("3", " پخش البرز ", 1);
        standIn.entry.Tel = QStringLiteral(" 021-555 ");
        standIn.entry.Print_Title = QStringLiteral("مديريت محترم");
        qxtest::DialogScript script;
        QString proposed;
        // The answers follow the order of the dialogs: editor, creation message, phone-book
        // question, producer question, then the code input. An inserted or dropped dialog shifts
        // every later answer.
        script.Accept().Answer(mrClose).Answer(mrYes).Answer(mrYes).Do([&](QDialog& d) {
            // The proposal is read before the field is overwritten, so that what was offered and
            // what was stored can be checked separately.
            proposed = d.findChild<QLineEdit*>()->text();
            d.findChild<QLineEdit*>()->setText(QStringLiteral("62600003"));
            d.accept();
        });
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(standIn.modes, QList<TPartyEditorMode>{TPartyEditorMode::Create});
        QCOMPARE(script.Texts(), (QStringList{QString(), kMsgPartyCreated, kAskPhoneBook, kAskProducer,
                                              QStringLiteral("لطفاً کد سازنده کالا را وارد نماييد. اين کد جهت توليد بارکد کالا "
                                                             "به کار مي رود و بايد از 8 کاراکتر تشکيل شود")}));
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(proposed, QStringLiteral("62600003"));
        // The print title arrives as the job title, and a mobile left empty is stored as NULL, not
        // as an empty text. A NULL in any other part would turn the whole concatenation NULL and
        // fail the comparison.
        QCOMPARE(text(QStringLiteral("SELECT Guys_Code || ':' || Name || ':' || Tel_1 || ':' || Job_Title || ':' || "
                                     "(Mobile IS NULL) FROM dbo.Telephone")),
                 QStringLiteral("3:پخش البرز:021-555:مديريت محترم:true"));
        QCOMPARE(text(QStringLiteral("SELECT SZ_Name || ':' || M_Code FROM dbo.Sazandeh")), QStringLiteral("پخش البرز:62600003"));
        // The list is read again after the creation and stands on the new party.
        QCOMPARE(f.CurrentKey(), QStringLiteral("3"));

        // A buyer without telephone, fax or mobile: no question at all.
        standIn.entry = party("4", "خریدار", 0);
        // Clear() starts the script afresh, so the texts compared next belong to this creation
        // alone.
        script.Clear();
        script.Accept().Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(script.Texts(), (QStringList{QString(), kMsgPartyCreated}));
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(f.CurrentKey(), QStringLiteral("4"));

        // The phone book refuses a mobile it has already: its own text.
        standIn.entry = party("5", "همکار", 2);
        // A mobile alone, without telephone or fax, is enough to bring the phone-book question.
        standIn.entry.mobile = QStringLiteral("0912");
        w->year(QStringLiteral("INSERT INTO dbo.Telephone (Name, Mobile) VALUES ('دیگری', '0912')"));
        script.Clear();
        // Editor, creation message, Yes to the phone book, the refusal closed, No to the producer.
        // The refusal is thus the fourth text, index 3, and does not undo the party itself.
        script.Accept().Answer(mrClose).Answer(mrYes).Answer(mrClose).Answer(mrNo);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(script.Texts().at(3), kMsgPhoneBookMobileExists);
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Telephone WHERE Guys_Code = '5'")), 0);
    }

    // The consecutive editor stores the parties itself; the list is read when it closes.
    void consecutiveCreationReadsTheListAfter()
    {
        TFGuys f;
        qxtest::DialogScript script;
        script.Do([](QDialog& d) {
            // The parties are written while the window is open and the window is then rejected:
            // the list must be read again whatever result the window returns.
            FDM1->MSConnection1.ExecSQL(QStringLiteral("SELECT dbo.New_Guy('15', 'پیاپی اول'); SELECT dbo.New_Guy('16', 'پیاپی دوم')"));
            d.reject();
        });
        f.NewContinuous();
        QCOMPARE(standIn.modes, QList<TPartyEditorMode>{TPartyEditorMode::Continuous});
        QCOMPARE(shown(f), QStringLiteral("15,16"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The change rewrites exactly one phone-book copy; none or two are left alone.
    void changeUpdatesThePhoneBookCopy()
    {
        make("10", "قدیمی", 0, "111");
        make("11", "بی نسخه");
        make("12", "دو نسخه");
        // Party 10 gets one copy, party 12 two and party 11 none. The title on the first copy is
        // there to show that the change clears fields as well as filling them.
        w->year(QStringLiteral("INSERT INTO dbo.Telephone (Name, Tel_1, Guys_Code, Title) VALUES ('قدیمی', '111', '10', 'گروه'),"
                               "('دو نسخه', '1', '12', NULL), ('دو نسخه', '2', '12', NULL)"));
        TFGuys f;
        const struct {
            const char *code, *name;
        } cases[] = {{"10", "تازه"}, {"11", "بی نسخه تازه"}, {"12", "دو نسخه تازه"}};
        for (const auto& c : cases) {
            // The edit command works on the current row, so the party has to be located first.
            QVERIFY(f.MsGuys.Locate(u"Guy_Code", QString::fromLatin1(c.code)));
            standIn.entry = party(c.code, c.name);
            // The telephone is built from the code, 222 and 10 giving 22210, so a copy written for
            // the wrong party would show.
            standIn.entry.Tel = QStringLiteral("222") + QString::fromLatin1(c.code);
            standIn.entry.Note = QStringLiteral("  ");
            qxtest::DialogScript script;
            script.Accept().Answer(mrClose);
            f.RunCommand(TListForm::CmdEdit);
            QCOMPARE(script.Texts(), (QStringList{QString(), kMsgPartyChanged}));
            QCOMPARE(f.CurrentKey(), QString::fromLatin1(c.code));
        }
        QCOMPARE(standIn.filled, (QStringList{"10", "11", "12"}));
        // NULLs are printed as "-". Copy 10 has the new name and telephone, its old title is gone
        // and the blank note became NULL. Party 11 has no row, so a change does not create a copy,
        // and both rows of 12 keep the old name.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Guys_Code || ':' || Name || ':' || Tel_1 || ':' || coalesce(Title, '-') "
                                     "|| ':' || coalesce(Note, '-'), ' ' ORDER BY Guys_Code, Tel_1) FROM dbo.Telephone")),
                 QStringLiteral("10:تازه:22210:-:- 12:دو نسخه:1:-:- 12:دو نسخه:2:-:-"));
        // Leaving the two copies alone does not hold back the change of the party itself.
        QCOMPARE(text(QStringLiteral("SELECT G_Name FROM dbo.Guys WHERE Guy_Code = '12'")), QStringLiteral("دو نسخه تازه"));
    }

    void deletionAsksAndReadsTheListAgain()
    {
        make("20", "حذفی");
        make("21", "ماندنی");
        TFGuys f;
        QVERIFY(f.MsGuys.Locate(u"Guy_Code", QStringLiteral("20")));
        qxtest::DialogScript script;
        // With No there is just this one dialog and the list stays as it was; with Yes, further
        // down, a closing message follows.
        script.Answer(mrNo);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(shown(f), QStringLiteral("20,21"));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آيا مطمئن هستيد؟"), kMsgPartyDeleted}));
        QCOMPARE(shown(f), QStringLiteral("21"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Guys WHERE Guy_Code = '20'")), 0);
    }

    void phoneBookFromTheGrid()
    {
        make("30", "تلفنی", 0, "333");
        TFGuys f;
        qxtest::DialogScript script;
        script.Answer(mrClose).Answer(mrClose);
        // The same party is sent twice. The first call stores the copy; the second fails because
        // the copy exists, and the count of 1 shows that no duplicate was written.
        f.SendToPhoneBook();
        f.SendToPhoneBook();
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("اطلاعات مورد نظر به درستي در دفترچه تلفن ثبت شد"), kMsgPhoneBookFailed}));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Telephone WHERE Guys_Code = '30' AND Tel_1 = '333'")), 1);
    }

    void memberCardFindsItsParty()
    {
        make("40", "عضو");
        make("41", "غیر عضو");
        w->year(QStringLiteral("UPDATE dbo.Guys SET G_RFIDCode = '0A1B2C3D' WHERE Guy_Code = '40'"));
        // The test keeps a share of the reader's state, so it can lay cards on the reader after
        // the reader itself has gone to the TCard.
        auto st = std::make_shared<dev::SimulatedMifareReader::State>();
        dev::SetMifareReaderFactory([st] { return std::make_unique<dev::SimulatedMifareReader>(st); });
        int ok = 0;
        FDM1->MyCreditCard = std::make_unique<TCard>("USB", ok, 0, 0);
        // The simulated reader was made along with the TCard above. Clearing the factory keeps
        // later code from getting one.
        dev::SetMifareReaderFactory(nullptr);
        TFGuys f;
        // Starts on the other party, so that ending on 40 proves the card moved the list.
        QVERIFY(f.MsGuys.Locate(u"Guy_Code", QStringLiteral("41")));
        qxtest::DialogScript script;
        // Two of the three messages come from the first call, the reader's own and then the
        // list's. The second call brings one, and the third finds its party without any.
        script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
        f.FindPartyByCard();                      // no card on the reader: the reader's message first
        st->cardSerial = QByteArray::fromHex("99");
        f.FindPartyByCard();                      // a card no party has
        // The party's code is stored as upper-case hex text, 0A1B2C3D; these four bytes must be
        // turned into the same form to match it.
        st->cardSerial = QByteArray::fromHex("0a1b2c3d");
        f.FindPartyByCard();
        QCOMPARE(script.Texts(), (QStringList{kCardMsgNoCard, QStringLiteral("کارت پيدا نشد"), QStringLiteral("کارت نامعتبر است")}));
        QCOMPARE(f.CurrentKey(), QStringLiteral("40"));
        FDM1->MyCreditCard.reset();
    }

    void exportWritesWhatTheGridShows()
    {
        qxtest::Kept<quint8> flags{GroupWorkFlags};
        GroupWorkFlags |= GW_CanExporteport;
        make("50", "صادراتی");
        make("51", "دیگر");
        TFGuys f;
        // The filter is set before exporting: the file must hold the one matching party and not
        // the other, along with the column heading.
        f.FilterByName(QStringLiteral("صادرات"));
        const QString file = w->tmp.filePath(QStringLiteral("guys.txt"));
        QVERIFY(grid::ExportGridToFile(*f.Grid, file, grid::ExportFormat::Text));
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString all = QString::fromUtf8(in.readAll());
        QVERIFY(all.contains(QStringLiteral("صادراتی")));
        QVERIFY(!all.contains(QStringLiteral("دیگر")));
        QVERIFY(all.contains(QStringLiteral("نام شخص")));
    }

    // The import stays off until its window is registered; it opens on the party page and
    // an import confirmed reads the list again.
    void excelImportThroughTheRegistry()
    {
        qxtest::Kept<TAccess> rights{UserAccess};
        UserAccess.Guy_ImportFromExcel = true;
        // The disabled button can be seen only while the name is unregistered, so this part is
        // skipped when something has registered it already.
        if (!IsFormRegistered(QStringLiteral("TFImportExcel"))) {
            TFGuys before;
            QVERIFY(!before.B_Import->isEnabled());
        }
        RegisterForm(QStringLiteral("TFImportExcel"), [](QWidget* owner) -> QWidget* {
            auto* d = new QDialog(owner);
            auto* pages = new QTabWidget(d);
            // The opener finds the tabs and the party page by these object names. The party page
            // is added second, so it is current only if the opener selected it; a new tab widget
            // stands on its first page.
            pages->setObjectName(QStringLiteral("PageControl"));
            pages->addTab(new QWidget, QStringLiteral("اسناد"));
            auto* guys = new QWidget;
            guys->setObjectName(QStringLiteral("Tb_Guy"));
            pages->addTab(guys, QStringLiteral("اشخاص"));
            return d;
        });
        TFGuys f;
        QVERIFY(f.B_Import->isEnabled());
        qxtest::DialogScript script;
        QString page;
        // The page is noted while the window is open. The party stored before accepting can reach
        // the list only through a new read.
        script.Do([&](QDialog& d) {
                  page = d.findChild<QTabWidget*>(QStringLiteral("PageControl"))->currentWidget()->objectName();
                  FDM1->MSConnection1.ExecSQL(QStringLiteral("SELECT dbo.New_Guy('95', 'از اکسل')"));
                  d.accept();
              })
            .Answer(mrClose);
        f.ImportFromExcel();
        QCOMPARE(page, QStringLiteral("Tb_Guy"));
        QCOMPARE(script.Texts().last(), QStringLiteral("فراخواني اطلاعات  بدرستي انجام شد"));
        QVERIFY(f.MsGuys.Locate(u"Guy_Code", QStringLiteral("95")));
        // Without the right: the refusal, and no window.
        UserAccess.Guy_ImportFromExcel = false;
        script.Clear();
        script.Answer(mrClose);
        // The form was built while the right was still held, so this refusal must come from a
        // check made at the moment of the call, not from the button's state.
        f.ImportFromExcel();
        QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
    }

    // The printed list holds the visible parties; the address the current party's.
    void printTemplates()
    {
        make("90", "چاپی");
        make("91", "دومی");
        SetupReportEngine();
        // Collects the texts of all prepared items with the given name, page by page, so the order
        // of the printed rows is compared too.
        auto printed = [](report::Report& r, const QString& memo) {
            QStringList out;
            for (const report::PreparedPage& page : r.Prepared().pages)
                for (const report::PreparedItem& i : page.items)
                    if (i.name == memo)
                        out << i.text;
            return out;
        };
        report::Report list;
        // The templates are loaded and prepared directly, without the form, with the variable or
        // parameter set by hand. They must therefore lie in RepSource under the application
        // directory.
        QVERIFY2(list.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/Guys.fr3"))), qPrintable(list.LastError()));
        list.SetConnection(&w->co());
        list.SetVariable(QStringLiteral("ViGuys"), QStringLiteral("ALL"));
        QVERIFY2(list.Prepare(), qPrintable(list.Errors().join(u'\n')));
        QCOMPARE(printed(list, QStringLiteral("MCode")), (QStringList{"90", "91"}));
        report::Report addr;
        QVERIFY2(addr.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/GAddr.fr3"))), qPrintable(addr.LastError()));
        addr.SetConnection(&w->co());
        // Both parties are in the table; only this parameter limits the address to the second one.
        addr.Params(QStringLiteral("Guys")).ByName(QStringLiteral("GCode")).SetAsString(QStringLiteral("91"));
        QVERIFY2(addr.Prepare(), qPrintable(addr.Errors().join(u'\n')));
        QCOMPARE(printed(addr, QStringLiteral("MTo")).join(u'|').trimmed(), QStringLiteral("گيرنده:  دومی"));
        // An empty list prints nothing.
        w->year(QStringLiteral("DELETE FROM dbo.Guys_Acc; DELETE FROM dbo.Guys"));
        TFGuys f;
        qxtest::DialogScript script;
        script.Answer(mrClose).Answer(mrClose);
        f.PrintList();
        f.PrintAddress();
        QCOMPARE(script.Texts(), (QStringList{"اطلاعاتي براي چاپ وجود ندارد", "اطلاعاتي براي چاپ وجود ندارد"}));
    }

    // With the next year made: no new, change, delete, further accounts or import; browsing
    // and exports stay. In branch mode the keys but Esc are ignored.
    void yearRuleAndBranchMode()
    {
        make("60", "سالی");
        {
            // The block ends the changed year state, and the form built under it, before the
            // branch-mode part makes its own form. The flag is set ahead of the form because the
            // buttons are checked straight after construction.
            qxtest::Kept<quint8> state{YearStateFlags};
            YearStateFlags |= kYearNextCreated;
            TFGuys f;
            for (QPushButton* b : {f.B_New, f.B_Edit, f.B_Delete, f.B_Tafzil, f.B_Import, f.B_Continuous})
                QVERIFY(!b->isEnabled());
            // This test does not set the export right, so the button is compared with the right as
            // it stands instead of with a fixed value.
            QVERIFY(f.B_Export->isEnabled() == HasGroupWorkFlag(GW_CanExporteport));
            QVERIFY(f.A_PhoneBook->isEnabled());
        }
        SetInstallationValue(&TInstallation::BranchMode, true);
        TFGuys f;
        f.show();
        // The window has to be on screen before key presses are sent to its grid.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::DialogScript script;
        QTest::keyClick(f.Grid, Qt::Key_F3);
        QTest::keyClick(f.Grid, Qt::Key_F2);
        // Two independent signs that the keys did nothing: no dialog appeared, and no editor was
        // asked for.
        QVERIFY(script.ShownDialogs().isEmpty());
        QVERIFY(standIn.modes.isEmpty());
    }

    // A heading taken leaves the offer; removing with No unlinks only, with Yes deletes; a
    // deletion the chart refuses keeps the link.
    void furtherAccounts()
    {
        make("70", "چند حسابی");
        TFGuyTafzil d;
        d.SetParty(QStringLiteral("70"), QStringLiteral("چند حسابی"));
        d.Reopen();
        // The creation already gave the party an account under 10020001, so only the other heading
        // can still be offered.
        QVERIFY(!qxtest::Column(d.MsHeadings, u"Acc_Code").contains(QStringLiteral("10020001")));
        QVERIFY(d.MsHeadings.Locate(u"Acc_Code", QStringLiteral("30010001")));
        qxtest::DialogScript script;
        script.Answer(mrClose);
        d.AddPartyAccount();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("براي شخص مورد نظر در سرفصل انتخاب شده کد حسابداري ايجاد شد")});
        // Each heading numbers its accounts on its own, so the first one under 30010001 also ends
        // in 00001.
        QCOMPARE(accounts("70"), QStringLiteral("10020001/1002000100001 30010001/3001000100001"));
        QVERIFY(!qxtest::Column(d.MsHeadings, u"Acc_Code").contains(QStringLiteral("30010001")));
        QCOMPARE(text(QStringLiteral("SELECT btrim(Acc_Name) FROM dbo.Accounting_Code WHERE Acc_Code = '3001000100001'")),
                 QStringLiteral("چند حسابی"));

        // A line on the account: the chart refuses, and the link stays.
        w->year(QStringLiteral("WITH h AS (INSERT INTO dbo.HeadS (M_Num, User_Date, Fiexd) VALUES (1, localtimestamp, false) "
                               "RETURNING A_Num) INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH) "
                               "SELECT A_Num, '3001000100001', false, 10 FROM h"));
        QVERIFY(d.MsAccounts.Locate(u"Acc_Code", QStringLiteral("3001000100001")));
        script.Clear();
        // Yes to removing, Yes to deleting from the chart as well, then the refusal is closed.
        // Since the links compare unchanged afterwards, unlinking and deleting succeed or fail
        // together.
        script.Answer(mrYes).Answer(mrYes).Answer(mrClose);
        d.RemovePartyAccount();
        QCOMPARE(script.Texts().last(), QStringLiteral("اين کد داراي کارکرد است. شما نمي توانيد آن را پاک کنيد"));
        QCOMPARE(accounts("70"), QStringLiteral("10020001/1002000100001 30010001/3001000100001"));

        // No to the second question: unlinked, still in the chart.
        QVERIFY(d.MsAccounts.Locate(u"Acc_Code", QStringLiteral("3001000100001")));
        script.Clear();
        script.Answer(mrYes).Answer(mrNo);
        d.RemovePartyAccount();
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(accounts("70"), QStringLiteral("10020001/1002000100001"));
        // The account still carries its line, which is why it could be unlinked but not deleted.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '3001000100001'")), 1);

        // Yes to both: the first account unlinked and deleted.
        QVERIFY(d.MsAccounts.Locate(u"Acc_Code", QStringLiteral("1002000100001")));
        // This account has no lines, so the chart lets it go and the third dialog is the success
        // message. The window's own list must then be empty too.
        script.Clear();
        script.Answer(mrYes).Answer(mrYes).Answer(mrClose);
        d.RemovePartyAccount();
        QCOMPARE(script.Texts().last(), QStringLiteral("کد مورد نظر به درستي پاک شد"));
        QCOMPARE(accounts("70"), QString());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '1002000100001'")), 0);
        QCOMPARE(d.MsAccounts.RecordCount(), 0);
    }

    void aPartyGoneMeanwhileGetsNoAccount()
    {
        make("80", "رفتنی");
        TFGuyTafzil d;
        d.SetParty(QStringLiteral("80"), QStringLiteral("رفتنی"));
        d.Reopen();
        QVERIFY(d.MsHeadings.Locate(u"Acc_Code", QStringLiteral("30010001")));
        // Deleted only after the window has read its data, as if by another user, so the window
        // still shows a party that is no longer there.
        w->year(QStringLiteral("DELETE FROM dbo.Guys_Acc WHERE G_Code = '80'; DELETE FROM dbo.Guys WHERE Guy_Code = '80'"));
        qxtest::DialogScript script;
        script.Answer(mrClose);
        d.AddPartyAccount();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("اطلاعات شخص مورد نظر در شبکه اطلاعاتي ، توسط فرد ديگري حذف شده است")});
        // The refusal must come before anything is stored: no 13-character account may be left
        // under the heading without an owner.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE P_Code = '30010001' AND length(Acc_Code) = 13")), 0);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so its moc output has to be included here, after
// the class definition.
QX_TEST_CLASS(TstGuys)
#include "tst_guys.moc"
