#pragma once
// Models of goods: the list TFModel ("طرح کالا") and its dialog TFModel_NE, with what the
// other model and colour screens share: the producer filter, the creation of a model as
// every screen makes it, and the company data module's lists they read again after every
// change (TFDM1.TModel, TColor, MsModelExist, MsColorExists).
//
// A model belongs to one producer (Maker_Code, fixed once made) and says whether it comes
// in colours; which goods carry it and which colours it has are the assignment screens'
// (UKala_Model.h, UModel_Color.h). Creation and deletion are New_Model;1 and Del_Model;1;
// an edit writes the row (name, description, colour switch) directly. The colour switch of
// a model that has colours or movements is locked (dbo.ModelColourLocked, which the server
// holds too).

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "core/UListForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QObject>
#include <functional>

extern const TOperation kNewModel;   // Maker_code, M_Name, M_Desc, Has_Color
extern const TOperation kEditModel;  // M_Code, M_Name, M_Desc, Has_Color
extern const TOperation kDelModel;   // M_Code

// Reads the company data module's model and colour lists again (those open): TModel,
// TColor, MsModelExist, MsColorExists; `who` names the screen in the error log.
void RefreshModelColourLists(const QString& who);

// Whether the model's colour switch is locked: it has colours, or goods moved in it.
bool ModelColourLocked(const QString& mCode);

// The producer choice of the model screens: a radio group (all, or one producer's) and the
// producers' drop-down beside it (name and code, showing the name), off until the second
// item is chosen. Choosing that item reads the producers again, focuses the drop-down and
// opens it; a producer chosen in it, the drop-down cleared (Delete) and the first item
// (which clears and disables it) each give Changed with the producer's code, empty for
// all.
class TProducerFilter : public QObject {
    Q_OBJECT
public:
    TProducerFilter(const QString& caption, const QStringList& items, QWidget* parent);

    ui::RadioGroup* Choice;
    ui::LookupBox* Producer;
    db::Query MsSazandeh;  // M_Code, SZ_Name of every producer

    // The producer chosen while the second item is; empty otherwise.
    QString Code() const;

signals:
    void Changed(const QString& code);
};

// What the model and colour lists add to the list base: the commands' captions, the
// assignment button (Ctrl+F2 too: on a row of the list, with the `allowed` right, `open`
// runs), the export to a file of the given name, and the list's print, which has no
// template of its own and stands off.
struct TVariantListButtons {
    QPushButton* Assign;
    QToolButton* Export;
    QPushButton* PrintList;
    std::function<void()> Run;  // what the button and Ctrl+F2 do
};
TVariantListButtons AddVariantListButtons(TListForm& list, const QString& assign, const QString& assignTip,
                                          const QString& exportName, const QString& printTip,
                                          std::function<bool()> allowed, std::function<void()> open);

// An edit's second look after its dialog's OK (the command's `confirmed`): `first` runs
// (the lists read again), then the list's row of the record's `keyField` is looked for
// in the table of `row`; when it is gone, the message of a single-user installation
// or of the network's, the list read again on its first row, and nothing is written.
std::function<TAfterDialog(TRecord&, TEditDialog&)> VariantRowAgain(TListForm& list, std::function<void()> first,
                                                                    TRowKey row, QString keyField, QString standalone,
                                                                    QString network);

// The producers' drop-down of a model screen over the query (its SQL set here): every
// producer, the columns "نام سازنده کالا" and "کد سازنده", showing the name.
void SetProducerList(ui::LookupBox* box, db::Query& producers);

class TFModel_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFModel_NE(QWidget* owner = nullptr);

    ui::LookupBox* L_Producer;   // "انتخاب توليد کننده  کالا :"
    QLabel* L_ProducerCode;      // "کد توليد کننده کالا :", what the opener passes
    QLineEdit* E_Name;           // "نام طرح :"
    QLineEdit* E_Desc;           // "شرح طرح :"
    ui::RadioGroup* Rg_Color;    // "&خير" (false), "&بله" (true)
    db::Query MsSazandeh;

    // A new model of this producer (none when empty).
    void PresetProducer(const QString& code);
    // An edit: the producer shown and locked, the colour choice locked when asked.
    void LockForEdit(bool colourLocked);

    // The record's Maker_code (the code label), M_Name, M_Desc, Has_Color.
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;

protected:
    void showEvent(QShowEvent* e) override;
};

// The creation of a model as the screens beside the list make it: the dialog with the
// producer preset (none when empty), New_Model;1 with its messages on OK, and the shared
// lists read again (after Cancel too). The call's result (Refused, code 0, after Cancel);
// `entered` gets the dialog's record (Maker_code, M_Name) for a caller that looks the new
// model up.
TOpResult CreateModel(QWidget* owner, const QString& producer, const QString& who, TRecord* entered = nullptr);

class TFModel : public TListForm {
    Q_OBJECT
public:
    explicit TFModel(QWidget* owner = nullptr);

    db::StoredProc MsModel;  // M_Code, M_Name, M_Desc, Has_Color, Maker_Code, SZ_Name of the models with a producer
    TProducerFilter* Filter;
    QPushButton* B_Assign;   // "  تخصيص طرح  Ctrl+F2"
    QToolButton* B_Export;
    QPushButton* B_PrintList;

    // Ctrl+F2: the goods-models screen over all goods (the right to assign models to goods).
    void AssignModels();

private:
    void producerChanged(const QString& code);
    std::function<void()> assign_;
};

// The model and colour screens under their class names, with the main window's openings of
// the goods-models screen.
void RegisterModelColourScreens();
