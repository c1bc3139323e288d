#pragma once
// The register window family: one window that keeps one small table through its own
// recordset, shows one row at a time in its key box, description box and disabled check
// box (and the member's own fields), and offers the record operations that the toolbar
// protocol calls by name. A member is a Cadastro::Membro description; members with fields
// of their own add them in their constructor (areaCampos) and fill the hooks.
//
// Every operation acts on the row of the typed key: when the recordset stands on another
// row (the key was retyped, or the company changed since the rows were read), Atualiza and
// Excluir first move to the row of the typed key in the current scope, reading the scope's
// rows again when the window's rows do not hold it, so that a shown row is never
// overwritten with, or deleted for, another row's key. An existing row keeps its company.

#include "masterdata/cadastro/Membro.h"
#include "platform/db/Recordset.h"

#include <QCheckBox>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <exception>
#include <optional>

class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class uscQuadel;

// The disabled check box: a stored "S" or "N" as the member's rule shows it; a Null flag
// neither ticked nor cleared, written back Null until the user ticks or clears the box.
class CaixaDesabilitado : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  void mostra(const QVariant& flag, Cadastro::RegraDesabilitado regra,
              Cadastro::FlagNulo nulo = Cadastro::FlagNulo::SemValor);
  void limpa();
  // "S", "N", or nothing while the box shows a Null flag.
  std::optional<QString> valor() const;

 protected:
  void nextCheckState() override;
};

class CadastroPadrao : public QWidget {
  Q_OBJECT
 public:
  explicit CadastroPadrao(Cadastro::Membro membro, QWidget* pai = nullptr);
  ~CadastroPadrao() override;

  // The factory of a member window: built, then loaded.
  template <class T>
  static QWidget* Carrega() {
    auto* w = new T;
    w->Form_Load();
    return w;
  }

  // The load: window list and placement, the selector, then Reabre.
  void Form_Load();
  // The scope's rows in the member's order, the caption with the count, the first row or
  // the cleared boxes; false when the rows could not be read (already reported).
  bool Reabre();

  Q_INVOKABLE void Limpar();
  Q_INVOKABLE bool ConsisteCampos();
  Q_INVOKABLE void Incluir();
  // Writes the boxes into the recordset's current row (its caller saves it). A new row takes
  // the current company (and establishment); an existing row keeps its own.
  void Setrecord();
  Q_INVOKABLE void Procurar();
  Q_INVOKABLE void Display();
  Q_INVOKABLE void Atualiza();
  Q_INVOKABLE void Excluir();
  Q_INVOKABLE void Proximo();
  Q_INVOKABLE void Ultimo();
  Q_INVOKABLE void Primeiro();
  Q_INVOKABLE void Anterior();
  // The member's list design over the window's rows; members with a print of their own replace it.
  Q_INVOKABLE virtual void Imprimir();
  Q_INVOKABLE void Consultar();
  // F5 or a double click in the key box: the scope's largest key plus one.
  void ProximoNumero();

  const Cadastro::Membro& membro() const { return m_; }
  // The text of the query that filled the recordset (the opening query or the last search).
  const QString& consultaAtual() const { return consultaSql_; }

  db::Recordset adoRSCadastro;

  uscQuadel* quadelresa;
  QLabel* lblChave;
  QLabel* lblDescricao;
  QLineEdit* chave;      // named after the member (TdbNum, tdbEsp_Codigo, ...)
  QLineEdit* descricao;  // tdbDescricao, tdbEsp_Descricao, ...
  CaixaDesabilitado* chkDesab;

 protected:
  using Par = QPair<QString, QVariant>;
  using Chave = QList<Par>;

  // The grid where a member puts its own fields (rows below the description).
  QGridLayout* areaCampos() const { return campos_; }
  // A field with its label on the next row of the member's fields; returns the field.
  template <class T>
  T* campo(const QString& rotulo, T* w) {
    adicionaCampo(rotulo, w);
    return w;
  }
  // A text box of that name and length, labelled, on the next row.
  QLineEdit* caixaTexto(const QString& nome, const QString& rotulo, int tamanho);
  // Enter pressed in one control moves the focus to another (the member's focus ring).
  void enterVaiPara(QWidget* de, QWidget* para);

  // Hooks of the members' own fields.
  virtual bool ConsisteCamposProprios() { return true; }
  virtual void GravaCamposProprios(db::Recordset& /*rs*/) {}
  virtual void MostraCamposProprios(db::Recordset& /*rs*/) {}
  virtual void LimpaCamposProprios() {}
  // Further search conditions ("col = ?"), their values appended in the same order.
  virtual void CondicoesProprias(QStringList& /*condicoes*/, QVariantList& /*valores*/) {}
  // Further columns of a composite key, read from the member's own fields.
  virtual Chave ChaveComplementar() const { return {}; }
  // Further columns of the window's scope (a kind of row chosen on the window): they bound
  // the load, the probes, the search and the next code, and are written into a new row.
  virtual Chave EscopoProprio() const { return {}; }
  // Further identity probes of Incluir (a further unique column already taken refuses) and
  // Atualiza (a further identity that does not match refuses), run before the key's probe;
  // false stops the operation, its message shown.
  virtual bool SondasProprias(bool /*inclusao*/) { return true; }
  // The rows that hang on the saved row (its key typed), written after it inside the
  // member's transaction; an error undoes both.
  virtual void GravaDependentes() {}
  // False stops a search before it reads anything (its message shown).
  virtual bool PodeProcurar() { return true; }
  // Checks that come before the key's, and between the key's and the description's.
  virtual bool ConsisteAntesDaChave() { return true; }
  virtual bool ConsisteDepoisDaChave() { return true; }

  // The typed key's value (text keys trimmed, and upper-cased where the member says so).
  QVariant valorChave() const;
  void mensagem(const QString& texto, const char* botoes, const QString& titulo);

  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  Chave escopo() const;
  Chave chaveDigitada() const;
  // "col = ?" per column, the values appended; " where ..." of the conditions (none: empty).
  static QStringList igualdades(const Chave& c, QVariantList& valores);
  static QString onde(const QStringList& condicoes);
  static QString condicao(const Chave& c, QVariantList& valores);
  QString consultaAbertura(QVariantList& valores, bool ordemEscopo) const;
  bool abre(const QString& sql, const QVariantList& valores);
  bool chaveVazia() const;
  bool sonda();
  bool naLinha(const Chave& c) const;
  bool localiza(const Chave& c);
  bool vaiPara(const Chave& c);
  void focaChave();
  // The caption with the count: the load's and Limpar's, or (mostra) Display's.
  void legenda(bool mostra = false);
  // The error path of an operation: the error kept and logged, the default pointer; with
  // cancela 0 or 1 also the default status and the pending new row or edit dropped.
  void falhou(const std::exception& e, const char* operacao, int cancela);
  bool roteiaSoltura(QObject* o, QKeyEvent* k);
  void adicionaCampo(const QString& rotulo, QWidget* w);
  // Saves the written row (and, in a transaction, its dependants).
  void salva(bool& emTransacao);
  // After a failed save: the transaction undone and the window's rows read again, so that
  // they never hold what the database does not.
  void desfaz(bool emTransacao);

  Cadastro::Membro m_;
  QGridLayout* campos_;
  QString consultaSql_;
  QVariantList consultaValores_;
  QHash<QObject*, QPointer<QWidget>> enterPara_;
  QKeyEvent* ultimaTecla_ = nullptr;
  QPointer<QWidget> ultimoReceptor_;
};
