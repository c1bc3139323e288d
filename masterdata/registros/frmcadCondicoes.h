#pragma once
// The payment conditions of the current company with their instalment terms: the
// condition row and all of its terms are written in one transaction.

#include "masterdata/cadastro/CadastroPadrao.h"
#include "platform/vb/Currency.h"

class CaixaNumero;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace Registros {
Cadastro::Membro Condicoes();
}

class frmcadCondicoes : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadCondicoes();

  // One instalment term of the working list.
  struct Prazo {
    int prazo = 0;
    vb::Currency perc;  // cpr_perc, in percent, written back as it was read
    QString nome;       // the kind's display name
    QString condicao;   // the kind's code, "000000001" to "000000004"
  };
  QList<Prazo> xaPrazos;

  QRadioButton* optOper[2];
  CaixaNumero* tdbValor;
  QComboBox* cmbAPartir;
  QComboBox* cmbCarencia;
  QCheckBox* chkVencto;
  QRadioButton* optDias;
  QRadioButton* optMes;
  QCheckBox* chkFixas;
  QCheckBox* chkParcelas;
  CaixaNumero* tdbTaxaCar;
  QComboBox* cmbPos;
  CaixaNumero* tdbPrazoParc;  // whole number 0 to 9999, required
  QLabel* lblPrazo;
  QComboBox* cmbCondicoes;
  QTableWidget* tdgParcelas;

  // The conditions of the company that have terms, one line per term, the condition's
  // fields on its first line (the window's rows do not matter).
  Q_INVOKABLE void Imprimir() override;
  db::Recordset adoRSRelatorio;

  // Enter in the kind list: one term added, or with " Iguais" and "Mês" the list replaced by
  // the monthly terms 0 to n.
  void cmbCondicoes_Enter();
  // The grid's selected rows removed from the list.
  void RemovePrazosSelecionados();
  // The unit's and " Iguais"' effect on the term box's label.
  void AtualizaRotuloPrazo();

 protected:
  bool ConsisteCamposProprios() override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void GravaDependentes() override;
  void MostraCamposProprios(db::Recordset& rs) override;
  void LimpaCamposProprios() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void CarregaTipos();
  void CarregaPos();
  void CarregaPrazos();
  void MostraPrazos();
  // The display name of kind k from its parameter.
  static QString NomeTipo(int k);
};
