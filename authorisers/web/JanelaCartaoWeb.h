#pragma once
// What the two card windows (agreement card, associate card) share: the caller's members and
// the hand-back, the web-service call, the company and customer look-ups after a query, and
// the registration of the card holder as a customer (document kind and check, internal
// document, address with the state combo and the postal-code lookup, the field checks and the
// clifor insert or update). Each window describes its differences in a PerfilCartaoWeb and
// builds its own query side.

#include "authorisers/AlvoCartao.h"
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class CaixaMascara;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The card holder's registration as a customer, for every card window (the web windows below
// and the file-exchange card windows).
namespace RegistroPortador {
// The next internal document ("000.000.nnn-nn") after the largest stored; nullopt when the
// query failed or, after a message, when none is left.
std::optional<QString> ProximoDoctoInterno();
// Inserts the holder's clifor row from named columns (values bound).
void Insere(const QList<QPair<QString, QVariant>>& colunas);
// Runs `grava` in a transaction, committed when it returns true and rolled back otherwise. An
// error rolls back, is logged at `origem` and told ("Não foi possível Incluir o Cliente!"
// with its description, information icon, `titulo`); false then.
bool GravaEmTransacao(const std::function<bool()>& grava, const QString& origem, const QString& titulo);
}  // namespace RegistroPortador

// How one window records the holder.
struct PerfilCartaoWeb {
  QString nomeJanela;          // the log location is this name + ".ConsultaCartão"
  bool gravaObservacao = false;  // cf_observacao from the holder's remark (insert and update)
  bool geraCodigo = false;       // cf_codigo drawn for a row without one
  bool falhaComDescricao = false;  // the failure message carries the error's description
  bool retornaChapa = false;     // wNumChapa is handed back with the holder
};

class JanelaCartaoWeb : public QDialog, public JanelaCartao {
  Q_OBJECT
 public:
  JanelaCartaoWeb(const PerfilCartaoWeb& perfil, QWidget* pai);
  ~JanelaCartaoWeb() override;

  // Set by the caller before it shows the window; results go to `alvo` on every close.
  QString wWebConexao, wWebCodConv, wEmpresa;
  qint16 wCodPos = 0;
  AlvoCartao* alvo = nullptr;
  virtual void Entrada(const EntradaCartao& e);
  // Opened by name: the caller's members and its target.
  void Prepara(const EntradaCartao& entrada, AlvoCartao* alvoCartao) override {
    Entrada(entrada);
    alvo = alvoCartao;
  }

  // ---- registration (shared)
  bool consisteCampo();
  void GeraDoctoInterno();
  bool tdbNumDocto_Validate();
  void Tdbpais_Validate();
  void cmbUF_Change();
  void cmdBuscaCep_Click();
  // Records the holder; true when recorded (the window then closes).
  bool cmdGravar_Click();
  void optDocto_Click();
  void cmdFechar_Click();
  // F6: a new query.
  void NovaConsulta();

  QLineEdit *tdbCodigo, *tdbNome, *tdbSituacao, *tdbLimiteCartao, *tdbGasto, *tdbRestante;
  QGroupBox* fraDocto;
  QRadioButton *optDocto0, *optDocto1;
  CaixaMascara* tdbNumDocto;
  QLineEdit *Tdbpais, *tdbCidade, *tdbBairro, *tdbEnder;
  CaixaMascara* TdbCEP;
  QComboBox* cmbUF;
  QPushButton *cmdBuscaCep, *cmdGravar, *cmdFechar;

  // The amount text of a reply as the window shows it ("##,###,##0.00", regional format):
  // the number the text begins with, a point as decimal mark; 0 for any other text.
  static QString FormataValorWeb(const QString& texto);

 protected:
  // The card number as the window records it (con_cartao) and the customer's name field.
  virtual QString cartaoParaGravar() const = 0;
  virtual QLineEdit* nomeDoCliente() const = 0;
  virtual QLineEdit* observacaoDoCliente() const { return nullptr; }
  virtual QString cartaoRetorno() const = 0;
  virtual QString chapaRetorno() const { return {}; }
  // The postal-code key of the window, and keys of its own (true when handled).
  virtual int teclaCep() const = 0;
  virtual bool teclaPropria(QKeyEvent* /*e*/) { return false; }
  virtual void aoLimpar() {}

  // Calls the service (a new client per query, "Timeout" 120000); on failure shows
  // "Não foi possível conectar ao servidor." with the error's description.
  std::optional<QString> ChamaWeb(const QString& metodo, const QStringList& argumentos);
  void FalhaConexao(const QString& descricao);
  // The enabled agreement companies of wEmpresa under wCodPos, by name (read-only).
  bool LeConveniadas(db::Recordset& rs);
  // The card's company must be wEmpresa under this administrator; nullopt when the query failed.
  std::optional<bool> EmpresaDoCartao(const QString& codigo);
  // Step after a query: the holder among the customers by card; `porNumero` compares the card
  // as a number (leading zeros do not count). Returns nullopt when the query failed, else whether a customer was found
  // (shown with its document and address, the document frame disabled).
  std::optional<bool> MostraClienteDoCartao(const QString& cartao, bool porNumero);
  // Parameter 6/"92": sales without document and address allowed.
  static bool PermiteSemDocumento();
  // Not found, 6/"92" not "S": the document and address fields enabled and emptied.
  void PreparaDocumentoNovo();
  void Aceita();
  void Mensagem(const QString& texto, const char* botoes, const QString& titulo);
  // The grid the window lays out its own fields on, above the registration frame.
  QGridLayout* grade() const { return grade_; }
  // A labelled field on the grid: the label at (linha, col), the field after it over `largura`
  // columns.
  void PoeNaGrade(int linha, const char* rotulo, QWidget* w, int col, int largura = 1);
  // The rows the card windows share: company code and name, card and name, situation (with
  // `titular` beside it when given), `chapa` on a row of its own when given, limit and amount
  // spent, remaining amount. Returns the last row laid out.
  int GradeCartao(QWidget* nomeEmpresa, QLineEdit* cartao, QWidget* titular = nullptr, QWidget* chapa = nullptr);
  // The card and the name fields open for a query.
  void AbreCampos(QLineEdit* cartao);
  // A query that found nothing to show: the message (information, "Pesquisa na Web"), the name
  // and the card emptied, the card focused.
  void Recomeca(QLineEdit* cartao, const QString& texto);
  // The holder accepted (Aceita), the card and the name fields closed; true.
  bool Conclui(QLineEdit* cartao);
  // The holder is no customer: with 6/"92" not "S" the document fields opened for a new one
  // (false); else a person's document chosen (true: the window fills the internal document
  // and the address).
  bool SemDocumento();
  void TerminaMontagem();

  void done(int r) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

  PerfilCartaoWeb perfil_;

 private:
  void EscreveRetorno();
  bool doctoInternoSemUso(QString& docto);
  bool grava();
  QString doctoProposto_;
  bool retornado_ = false;
  QGridLayout* grade_;
};
