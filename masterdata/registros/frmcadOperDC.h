#pragma once
// The debit/credit operations of banks, cash and commission movement: one list per type,
// the type chosen on the option bar or by the tool that opened the window; the table
// belongs to no company.

#include "masterdata/ExecutaBotaoCadastro.h"
#include "masterdata/cadastro/CadastroPadrao.h"

#include <QMap>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QToolButton;

namespace Registros {
Cadastro::Membro OperacoesDC();
}

class frmcadOperDC : public CadastroPadrao, public Cadastros::AlvoTipoOperacao {
  Q_OBJECT
 public:
  frmcadOperDC();

  // "B", "C" or "M" selects that type's item and frame caption; another text changes
  // nothing. With recarrega the list of the type is read again.
  Q_INVOKABLE void DefineTipo(const QString& tipo, bool recarrega) override;
  // The current type: the first letter of the frame's caption (empty until one is set).
  QString TipoOperacao() const;
  // Removes the bar's items whose tools are disabled on the main tool bar.
  void RetiraOpcoes();
  // A click on an item of the bar.
  void btbOpcoes_ItemClick(QToolButton* item);
  // Reads the operation shown (its type and number; an empty number box counts as 0) before
  // the list of the window's rows prints; when it cannot be read nothing prints.
  Q_INVOKABLE void Imprimir() override;

  QWidget* btbOpcoes;
  QGroupBox* fraOpcao;
  QRadioButton* optClasse[3];
  // The bar's items by key (btbBancos, btbCaixa, btbComissao).
  QMap<QString, QToolButton*> itens;

 protected:
  Chave EscopoProprio() const override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
  void LimpaCamposProprios() override;
  bool event(QEvent* e) override;

 private:
  void RetiraOpcao(const QString& nome);
  QButtonGroup* grupo_;
};
