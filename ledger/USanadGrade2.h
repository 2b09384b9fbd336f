#pragma once
// TFSanadGrade2: the window of the second (substitute) voucher set ("ثبت و صدور اسناد
// جايگزين"), HeadS2 and Sanad2. One voucher at a time, as the voucher window (TFSanad)
// shows one of the first set: its header (date, number, balanced and final as two check
// boxes, totals, description), its lines in a grid, and the commands: F2 and Ctrl+F2
// through the voucher line dialog (TFNVoucher), F4 change, F3 delete, the line panel on
// the side panel's "جدید" page, Ctrl+S finalise, Shift+S unfinalise, the date change
// (the managers' group), the searches F7 and F8, stepping between vouchers (the opening
// voucher, A_Num -1, skipped), printing (report group "Repsanad2") and exporting the grid
// without its footer.
//
// Every write goes through the second set's procedures (db/company/layer/03A_ledger_second.sql,
// declared in UVoucherStore: kNewArticle2, kDelArticle2, kEditArticle2, kNewVoucher2,
// FinaliseOperation2, kUnfinalise2); a line's change of account or side is the store's
// delete and insert in one transaction. Nothing here goes to the activity log.
//
// Guards: the user changes lines when the second-set right (UserAccess.FSanad2) is full;
// the test that the voucher is open reads its header again. A final voucher or a user who
// may only look: F2 and Ctrl+F2 do nothing, F3 and F4 say why. The window takes no changes
// in a fiscal year that takes no voucher changes and in branch mode.
//
// Openers: the main window's EditSanad2 (Show_Form on the last voucher) and the reports'
// drill-down through ShowSanad2 (the number into SEdit1, then Show_Form, or SEdit1KeyDown
// on an open window).

#include "core/UBaseForm.h"
#include "ledger/UVoucherOpen.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class DigitEdit;
}

// Shows the second-set voucher numbered mNum, as the reports drill down: refused for a
// user without the second-set right; an open window is brought to the front and loads the
// number, otherwise a window is opened in "View" on it.
void ShowSanad2(int mNum);

class TFSanadGrade2 : public TQxForm, public TVoucherView {
    Q_OBJECT
public:
    explicit TFSanadGrade2(QWidget* owner = nullptr, const TVoucherOpen& open = {});
    ~TFSanadGrade2() override;
    void LoadVoucherNumber(int number) override;
    void ViewVoucherNumber(int number) override;

    enum class TArticleOrder { Nature, Entry };

    // The loaded voucher.
    int H_A_Num = 0;
    int H_M_Num = 0;
    bool Fixed = false;
    QString Last_Note;
    Currency Last_price;
    bool FindVlaueInRecord = false;

    // Top band.
    QPushButton *B_Back, *B_Refresh, *B_Fix;
    QLineEdit* E_Search;
    QPushButton *B_F7, *B_F8;
    QRadioButton *Rb_FromStart, *Rb_FromHere;
    QLineEdit* E_Date;
    QPushButton* B_ChangeDate;
    ui::DigitEdit* SEdit1;
    QPushButton *B_Prev, *B_Next;
    QCheckBox *CheckBox1, *CheckBox2;   // balanced, final
    // The lines, the side panel and its line panel.
    db::Query MsArticles;
    grid::GridView* DBGrid1;
    QTabWidget* Pc_Side;
    QWidget *Tb_Path, *Tb_New;
    QLabel *L_Groh, *L_Koll, *L_Moein, *L_Tafzil;
    QLineEdit* E_AccCode;
    QLabel* L_AccName;
    QPushButton* B_ChangeCode;
    QListWidget* Lb_Side;   // 0 debit, 1 credit
    QLineEdit* E_Note;
    ui::CurrencyEdit* E_Price;
    QPushButton *B_Save, *B_Clear;
    // Footer and key strip.
    QLabel *L_TBed, *L_TBes, *L_MandeCaption, *L_Mande, *L_Taraz;
    QPlainTextEdit* E_SanadNote;
    QToolButton* B_Menu;
    QMenu* MenuSanad;
    QAction *A_ByNature, *A_ByEntry, *A_Print, *A_Excel, *A_Html, *A_Text, *A_Xml;
    QWidget* KeyBar;
    QPushButton *K_Print, *K_Edit, *K_Delete, *K_Repeat, *K_New;

    bool ReadOnly() const { return readOnly_; }
    // The second-set right is "change".
    static bool UserMayChange();

    Q_INVOKABLE void SEdit1KeyDown(int key);
    // Enter in the number box (the form's entry as the box gets the focus).
    void Sedit1Enter() { SEdit1KeyDown(Qt::Key_Return); }
    bool LoadVoucher(int mNum);
    void Step(int direction);   // -1 previous, +1 next
    void RefreshAll();          // F5

    void NewArticle();          // F2
    void RepeatArticle();       // Ctrl+F2
    void EditArticle();         // F4
    void DeleteArticle();       // F3
    void SaveFromPanel();
    void ClearPanel();
    void PickPanelAccount();    // the "تغيير کد حساب" button, numpad '+'
    void Finalise();            // Ctrl+S
    void Unfinalise();          // Shift+S
    void ChangeDate();
    void Search(bool wholeValue);
    void SetOrder(TArticleOrder o);
    void Print();               // Ctrl+P
    void Export(int format);    // grid::ExportFormat
    void SaveGridLayout();

    TArticleOrder Order() const { return order_; }

public slots:
    void Show_Form();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildTop(QVBoxLayout* root);
    void buildMiddle(QVBoxLayout* root);
    void buildFooter(QVBoxLayout* root);
    void buildMenu();
    bool windowKey(QObject* o, QKeyEvent* k);
    bool refreshHeads();
    int lastVoucherNumber();
    void newVoucher();
    void loadHeader(int mNum);
    void openArticles(qint64 focusId = 0);
    void showPath();
    bool stillOpen();
    bool mayEnter();
    bool mayEdit();
    qint64 currentId() const;
    bool insertArticle(const QString& code, int side, Currency amount, const QVariant& comment, const QString& note);
    void afterChange(qint64 focusId);

    bool readOnly_ = false;
    TArticleOrder order_ = TArticleOrder::Nature;
    db::Query MsList;
};

inline const QString kMsgManagersDateOnly =
    QStringLiteral("براي تغيير تاريخ سند شما بايد دسترسي مديريت داشته باشيد!!!");

// Registers TFSanadGrade2 in the form registry (the main window's EditSanad2 opens it).
void RegisterSecondVoucherScreens();
