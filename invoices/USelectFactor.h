#pragma once
// The invoice kind choosers of the main window's FactorSelect and EditSelect: a heading and
// five buttons, one for each invoice kind and the sales proforma, each running the main
// window's action of that kind (new invoices; or view and edit, with the proformas' view
// and delete). The chooser's flow (digits, Esc, freed when closed) is TActionChooser's.

#include "core/UActionChooser.h"

class TFSelectFactorKind : public TActionChooser {
    Q_OBJECT
protected:
    TFSelectFactorKind(QWidget* parent, const QString& heading, const QString& name, const QStringList& actions);
};

class TFSelect_Factor : public TFSelectFactorKind {
    Q_OBJECT
public:
    explicit TFSelect_Factor(QWidget* parent = nullptr);
};

class TFSelect_NEFactor : public TFSelectFactorKind {
    Q_OBJECT
public:
    explicit TFSelect_NEFactor(QWidget* parent = nullptr);
};

void RegisterInvoiceKindChoosers();
