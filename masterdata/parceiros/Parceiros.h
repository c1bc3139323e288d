#pragma once
// The agreement, staff and physician registers of the master-data program, members of the
// register window family.

#include "masterdata/cadastro/CadastroPadrao.h"

#include <functional>

class CaixaNumero;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Parceiros {

Cadastro::Membro Convenios();
Cadastro::Membro Grupos();
Cadastro::Membro Colaboradores();

// A code/name register of a table (agreement firms, physicians): routed on key press over the
// whole table with a selector, the locked six-digit code box `caixaChave` "Código" and the
// name box `caixaDescricao` "Nome" of `tamanhoDescricao`, disabled only by "S" (a Null flag
// cleared), no date column, and the shared check texts; a missing row on deletion asks and
// leaves.
Cadastro::Membro CodigoNome(const QString& janela, const QString& titulo, const QString& tabela, const QString& chave,
                            const QString& descricao, const QString& flag, const QString& caixaChave,
                            const QString& caixaDescricao, int tamanhoDescricao);

}  // namespace Parceiros

// The agreements of the current company, each keyed by the agreement firm's CNPJ (with its
// punctuation), with the path of its layout script.
class frmcadConvenios : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadConvenios();

  QLineEdit* tdbScript;
  QPushButton* cmdScript;
  QPushButton* cmdEdit;

  // The script file chosen in the file picker (cancelled: the field takes the empty choice).
  void cmdScript_Click();
  // The text editor started on the script's path, without waiting; an empty path: nothing.
  void cmdEdit_Click();
  // Starts the editor on a path; replaceable (tests).
  static std::function<void(const QString&)>& Editor();

 protected:
  bool ConsisteDepoisDaChave() override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
};

// The groups into which customers and suppliers are sorted; a plain member of the family.
class frmcadGrupos : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadGrupos() : CadastroPadrao(Parceiros::Grupos()) {}
};

// The buyers, employees, salespeople and couriers of the current company.
class frmcadColaboradores : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadColaboradores();

  QLineEdit* tdbApelido;
  QLineEdit* tdbNumRg;
  QComboBox* cmbStatus;  // Comprador, Empregado, Vendedor, Entregador
  QLineEdit* tdbEnder;
  QLineEdit* tdbBairro;
  QLineEdit* TdbCEP;
  QLineEdit* tdbCidade;
  QComboBox* cmbUF;
  QLineEdit* tdbFone;
  QLineEdit* tdbCelular;
  QLineEdit* tdbEMail;
  CaixaNumero* tdbVALOR_HORA;
  CaixaNumero* tdbComissao;
  QPushButton* cmdComissao;
  // The status filter: on while the off-picture is hidden.
  QLabel* imgFiltro;
  QLabel* imgNaoFiltro;
  bool filtroStatus() const;
  void alternaFiltroStatus();
  // The commission register, active, on the salesperson shown.
  void cmdComissao_Click();

 protected:
  bool ConsisteCamposProprios() override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
  void LimpaCamposProprios() override;
  void CondicoesProprias(QStringList& condicoes, QVariantList& valores) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
