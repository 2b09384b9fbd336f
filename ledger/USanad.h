#pragma once
// TFSanad: the voucher window (TVoucherWindow) on the first set ("ثبت و صدور سند حسابداري").
// One voucher of the voucher store at a time: its header (date, number, final and balanced
// states, totals, description), its articles in a grid, the panel that enters a manual
// article, and the commands on them: F2 and Ctrl+F2 through the voucher line dialog
// (TFNVoucher), F4 change, F3 delete,
// Ctrl+S finalise, Shift+S unfinalise, the date and the description, searching the
// articles (F7 whole value, F8 part text), stepping between vouchers, printing (report
// group "Repsanad") and exporting the grid. From its menu: merging the voucher into another
// (TransferSanad), and the two choosing modes, in which the articles are ticked in the grid
// and copied into another voucher (CopySanad with the ticked articles) or into a voucher of
// the second set (TransferToSanad2); the destination comes from the shared dialog's page
// Tb_NewSanadNuForGhate. A double click on an article, or the numeric pad's "+", opens the
// document that posted it (ledger/UArticleSource).
//
// Openers: the main window's actions (EditSanad: Show_Form on the last voucher; a new or a
// copied voucher: the number into SEdit1, then SEdit1KeyDown(Enter)), and every screen that
// shows a voucher through ShowSanad (below). Every write goes through the voucher store's
// procedures (db/company/layer/036_ledger_vouchers.sql); an article's change of account or
// side is the store's delete and insert in one transaction.
//
// The window takes no changes (key bar, panel, date, description and new voucher off) in a
// fiscal year that takes no voucher changes (YearTakesChanges(TYearWork::Vouchers)) and in
// branch mode, however it was opened.

#include "core/UMessages.h"
#include "ledger/UVoucherWindow.h"
#include "core/UOperation.h"
#include "core/UYearRule.h"
#include "ledger/UVoucherStore.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <functional>
#include <optional>

namespace db {
class Table;
}

// Shows the voucher numbered mNum in the voucher window, as the report and treasury screens
// drill down: refused for a user without any voucher right; an open window is brought to
// the front and loads the number, otherwise a window is opened in "View" on it.
void ShowSanad(int mNum);

class TFSanad : public TVoucherWindow {
    Q_OBJECT
public:
    explicit TFSanad(QWidget* owner = nullptr, const TVoucherOpen& open = {});
    ~TFSanad() override;

    bool CheckBox1 = false;   // balanced
    bool CheckBox2 = false;   // final

    enum class TArticleFilter { All, Automatic, Manual };
    // The article-choosing modes: none, ticking articles to copy, or to transfer into the
    // second set.
    enum class TChoosing { None, Copy, Transfer };

    // Top band: the button strip's three pages.
    QStackedWidget* Pc_Buttons;
    QWidget *Tb_Ghate, *Tb_Copy, *Tb_Enteghal;
    QPushButton *B_CopyArticles, *B_CopyBack, *B_TransferArticles, *B_TransferBack;
    QPushButton* B_Find;
    QLabel *L_FixState, *L_BalanceState;
    // The new-article panel.
    QWidget* Pnl_New;
    ui::CurrencyEdit* E_Bed;
    ui::CurrencyEdit* E_Bes;
    QLineEdit* E_Comment;
    QPushButton* B_CancelNew;
    // While articles are chosen the grid shows MTArticles, a copy of MsArticles whose column
    // "Selected" takes the ticks.
    db::MemTable MTArticles;
    QLineEdit* E_SanadNote;
    QAction *A_All, *A_Auto, *A_Manual, *A_Describe, *A_Merge, *A_Copy, *A_Transfer, *A_NewSanad, *A_Import;

    // Whether the user may change vouchers (the voucher right is "change").
    static bool UserMayChange();

    void New_heads();
    // Ctrl+Space, the find button: the voucher finder on every voucher; its choice loaded.
    void FindVoucher();

    void NewArticleFromPanel();
    void Describe();
    void SetFilter(TArticleFilter f);
    void Print() override;     // Ctrl+P and the key bar
    void PrintFromMenu();      // the menu item, which prints in branch mode too
    void NewVoucherWithNumber();   // Ctrl+N
    void ImportFromExcel();
    void TogglePanel();         // Ctrl+1

    // " ادغام داده هاي سند با سند ديگر": every article of the loaded voucher into another
    // voucher of the first set, which is loaded afterwards.
    void Merge();
    // The menu's choosing modes: entering (refused for the copy on a final or empty
    // voucher), or leaving when the mode is on.
    void ToggleCopyMode();
    void ToggleTransferMode();
    // The pages' buttons: the ticked articles into another voucher of the first set, or
    // into a voucher of the second set; a success leaves the mode.
    void CopyArticles();
    void TransferArticles();
    // "بازگشت  Esc" of the pages, and the menu item again.
    void LeaveChoosing();
    TChoosing Choosing() const { return choosing_; }
    // The IDs of the ticked articles, in grid order.
    QList<qint64> TickedArticles();

    // The article's source document (a double click on the grid, the numeric pad's "+"):
    // the focused article's operation link opened through ledger/UArticleSource.
    void show_Details(Qt::KeyboardModifiers shift);

    // Panel: the account code box's Enter, and the account picker.
    void PanelCodeEnter();
    void PickPanelAccount(const QString& typed);

    TArticleFilter Filter() const { return filter_; }

protected:
    bool panelKey(QObject* o, QKeyEvent* k) override;
    void otherEvent(QObject* o, QEvent* e) override;
    bool windowKey(QObject* o, QKeyEvent* k) override;
    bool mayAddArticle() override;
    bool mayChangeArticle(bool deleting) override;
    bool stillOpen(bool asked) override;
    bool lineEditable() override;
    bool mayChangeDate() override;
    bool finalisesReadOnly() const override { return true; }
    bool emptyForFinalising() override;
    bool balanced() const override { return CheckBox1; }
    void showStates(bool balanced, bool fixed) override;
    void showNote(const QString& note) override;
    bool showsHeaderTotals() const override { return filter_ == TArticleFilter::All; }
    QString linesSql() const override;
    void bindLines() override;
    void linesOpened() override;
    void makeVoucher() override { New_heads(); }
    void menuPrint() override { PrintFromMenu(); }
    bool mayClose() override;

private:
    void buildTop(class QVBoxLayout* root);
    void buildPanel(class QVBoxLayout* root);
    void buildGrid(class QVBoxLayout* root);
    void buildFooter(class QVBoxLayout* root);
    void buildMenu();
    void applyReadOnly();
    bool mayChangeArticles(bool explain);
    bool voucherOpen(bool explain);
    bool keyBarOn() const;
    void clearPanel();
    void writeHeader(const TOperation& op, TRecord rec);
    void enterChoosing(TChoosing mode);
    int articleCount();
    // Refuses (with its message) a final or an empty loaded voucher.
    bool refuseFinalOrEmpty();
    struct TDestination {
        int number = 0;
        bool fresh = false;   // "a new voucher when there is none", else a picked open one
        QString ref;          // "source->destination", the activity's reference
    };
    // The shared dialog's destination page for the voucher set (1 first, 2 second); in the
    // first set the loaded voucher's own number is refused.
    std::optional<TDestination> chooseDestination(int sanadKind, const QString& caption);

    bool panelShown_ = true;
    TArticleFilter filter_ = TArticleFilter::All;
    TChoosing choosing_ = TChoosing::None;
    int noteWidth_ = 0;   // the description column's width outside the choosing modes
    db::Query MsLook;
};

// What the voucher window shows and asks.
inline const QString kMsgSanadNotFound =
    QStringLiteral("سند مورد نظر موجود نمي باشد\r\rلطـــفا\" شماره ديگري وارد نماييد");
inline const QString kMsgVoucherFinal = QStringLiteral("اين سند قطعي شده و غير قابل تغيير است");
inline const QString kMsgNoChangeRight = QStringLiteral("شما حق ورود داده يا تغيير سند را نداريد");
inline const QString kMsgFixedNoEdit = QStringLiteral("سند قطعي و غير قابل ويرايش مي باشد");
inline const QString kMsgNoEditForYou = QStringLiteral("براي شما امکان ويرايش سند وجود ندارد");
inline const QString kMsgLastLevelOnly = QStringLiteral(
    "کد حساب صحيح نميباشد لطفا\" دوباره سعي نماييد\r\rتوجه : فقط با آخرين سطح کد حساب ميتوان سند حسابداري صادر کرد");
inline const QString kMsgCodeRequired = QStringLiteral("کد حساب حتما\" بايد داراي مقدار باشد");
inline const QString kMsgCodeWrong = QStringLiteral("کد حساب صحيح نمي باشد . لطفا\" دوباره سعي کنيد");
inline const QString kMsgNegativeAmount = QStringLiteral("بابا بي خيال!!!\rآخه هيچ کس با مبلغ منفي سند ميزنه ");
inline const QString kMsgOneSideOnly = QStringLiteral("فقط بدهکار و یا بستانکار سند می توان مقدار داشته باشد.");
inline const QString kMsgAmountRequired = QStringLiteral("مبلغ حساب را وارد نماييد");
inline const QString kMsgNoteRequired = QStringLiteral("شرح حساب را وارد نماييد");
inline const QString kAskSaveArticle = QStringLiteral("آیا مطمئن به ثبت آرتیکل هستید؟");
inline const QString kMsgArticleSaved = QStringLiteral("آرتیکل مورد نظر ثبت شد.");
inline const QString kMsgAutoArticle = QStringLiteral("اين آرتيکل بصورت خودکار ايجاد شده و غير قابل حذف مي باشد");
inline const QString& kAskDeleteArticle = kMsgAskSure;
inline const QString kMsgNotBalanced = QStringLiteral("اين سند تراز نمي باشد \r\nابتدا بايد سند را تراز نماييد");
inline const QString kMsgAlreadyFixed = QStringLiteral("اين سند قطعي ميباشد");
inline const QString kAskFinalise =
    QStringLiteral("با انجام اين عمل ديگر قادر به تغيير يا اصلاح اين سند نمي باشيد\rآيا مطمئن هستيد؟");
inline const QString kMsgEmptyVoucher = QStringLiteral("اين سند خالي است");
inline const QString kMsgNoUnfinaliseRight = QStringLiteral("براي شما حق غير قطعي کردن سند تعريف نشده است");
inline const QString kAskUnfinaliseReconciled = QStringLiteral(
    "سندي را که شما خواهان غير قطعي کردن آن هستيد داراي آرتيکل مغايرت گيري شده بانک است\rبا غير قطعي شدن سند تمامي "
    "اقلام مربوط به اين سند از ليست آرتيکلهاي مغايرت گيري شده حذف ميشود\rآيا مايل هستيد سند غير قطعي گردد؟");
inline const QString kAskUnfinalise = QStringLiteral(
    "با انجام اين عمل اين سند از اسناد قطعي شده خارج ميگردد بنابراين اطلاعات اين سند در \rگزارشات حسابداري از قبيل سود "
    "و زيان و ترازنامه ها و ... نمايش داده نميشود\rآيا مايل به ادامه کار هستيد؟");
inline const QString& kAskFutureDate = kMsgAskFutureDate;
// kMsgBeforeYear, kMsgAfterYear: core/UYearRule.h.
inline const QString kMsgNotFoundInVoucher = QStringLiteral("مقدار مورد جستجو پيدا نشد");
inline const QString& kMsgNothingToPrint = kMsgNoDataToPrint;
inline const QString kMsgImportDone = QStringLiteral("فراخواني اطلاعات  بدرستي انجام شد");
inline const QString& kMsgVoucherBadDate = kMsgDateNotRight;
inline const QString kAskCloseUnbalanced = QStringLiteral("اين سند تراز نمي باشد . آيا مايل به خروج هستيد؟");
// Merging, copying and transferring articles.
inline const QString kMergeCaption = QStringLiteral("انتخاب شماره سند براي ادغام داده هاي سند ");
inline const QString kTransferCaption = QStringLiteral("انتخاب شماره سند براي انتقال داده هاي سند");
inline const QString kMsgSameVoucher = QStringLiteral("شماره سند انتخاب شده با شماره سند جاري يكسان است.");
inline const QString kMsgTransferDone = QStringLiteral("عمل انتقال بدرستي انجام شد.");

// Registers TFSanad in the form registry (the main window's voucher actions open it).
void RegisterVoucherScreens();
