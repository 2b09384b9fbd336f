#pragma once
// The headings of invoice additions and deductions: their window (TFOU), of eight lists,
// one per invoice kind and kind of item, and the dialog of one heading (TF_OU). A list is
// named by N_JADVAL = 100 + 10 x use type + kind (use 0 purchase, 1 sale, 2 purchase return,
// 3 sale return; kind 1 an addition, 0 a deduction).

#include "core/UBaseForm.h"
#include "core/UListForm.h"
#include "platform/db/Query.h"

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QTabWidget;
class QLineEdit;
class QPushButton;
namespace ui {
class LookupBox;
class RadioGroup;
class CurrencyEdit;
}

// The order of the dialog's kinds.
enum class TFormOUType { Ezafe_FO, Ezafe_KH, Kasre_FO, Kasre_KH, Ezafe_BFo, Ezafe_BKh, Kasre_BFo, Kasre_BKh };

namespace ou {
// The list's use type and kind, its dialog kind, whether income headings are offered, and
// its texts.
int UseType(int nJadval);
bool Kind(int nJadval);
TFormOUType FormType(int nJadval);
bool OffersIncome(int nJadval);
QString ListTitle(int nJadval);
QString CreateCaption(int nJadval);
QString EditCaption(int nJadval);
QString AmountCaption(int nJadval);
// The explanation page of the group bar's sale (0) and purchase (1) groups; empty for
// the others.
QString Explanation(int group);
bool IsReturn(int nJadval);
} // namespace ou

// The dialog's two pages, which its opener chooses: a heading, or the amount and voucher
// description of one item of a heading.
enum class TOUPage { CreateOU, SelectOU };

// One heading: its account (from the offered income or expense headings), the default
// description of its voucher line, the active choice and, for a sale's additions and
// deductions, the automatic amount.
class TF_OU : public TEditDialog {
    Q_OBJECT
public:
    TF_OU(int nJadval, bool editing, QWidget* owner = nullptr);
    // The amount page: the heading's account name and code and default description, the
    // document's goods total; the record gives and takes OU_SanadDesc and OU_Price.
    TF_OU(TOUPage page, int nJadval, bool editing, const QString& accName, const QString& accCode,
          const QString& defDesc, double goodsTotal, QWidget* owner = nullptr);
    TOUPage Page = TOUPage::CreateOU;
    // The amount page.
    QLineEdit* E_SanadDesc = nullptr;
    ui::CurrencyEdit* E_Amount = nullptr;
    QDoubleSpinBox* E_AmountPercent = nullptr;
    QPushButton* B_Percent = nullptr;
    ui::CurrencyEdit* E_GoodsTotal = nullptr;
    // The amount from the percentage of the goods total (a half to the even rial).
    void AmountFromPercent();

    QLabel* L_Title = nullptr;
    QTabWidget* Pc_Acc = nullptr;
    ui::LookupBox* LookupAcc = nullptr;
    QPushButton* B_FindAcc = nullptr;
    QLineEdit* E_AccName = nullptr;
    QLineEdit* E_AccCode = nullptr;
    QLineEdit* E_Desc = nullptr;
    ui::RadioGroup* Rg_Active = nullptr;
    QCheckBox* Ch_Auto = nullptr;
    ui::RadioGroup* Rg_AutoKind = nullptr;
    QDoubleSpinBox* E_Percent = nullptr;
    ui::CurrencyEdit* E_Price = nullptr;

    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;
    bool AutoShown() const;
    // The permanent tab's button: the account picker over the chart.
    void FindPermanentAccount();

private:
    void accountChosen();
    int nJadval_;
    bool editing_;
    double goodsTotal_ = 0;
    db::Query heads_;
};

class TFOU : public TListForm {
    Q_OBJECT
public:
    explicit TFOU(QWidget* owner = nullptr);

    QTreeWidget* Groups;
    QLabel* L_ListTitle;
    // The list shown: 0 before one is chosen.
    int N_JADVAL = 0;
    void ChooseList(int nJadval);
    // The explanation of the sale (0) or purchase (1) group in place of the list, no list
    // chosen; nothing for the return groups.
    void ShowExplanation(int group);
    QWidget* Tb_Explain;
    QLabel* L_Explain;

protected:
    void FormShow() override;

private:
    db::Query list_;
    std::function<void()> declare_;
};

struct TOperation;
// The writer of a new heading of the list, with that list's messages.
const TOperation& OUCreateOperation(int nJadval);

void RegisterOUScreens();
