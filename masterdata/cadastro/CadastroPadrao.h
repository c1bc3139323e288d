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
  void mostra(const QVariant& flag, Cadastro::RegraDesabilitado regra);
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

  // The load: window list and placement, the selector, the scope's rows in key order, the
  // caption with the count, the first row or the cleared boxes.
  void Form_Load();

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
  Q_INVOKABLE void Imprimir();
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

  // Hooks of the members' own fields.
  virtual bool ConsisteCamposProprios() { return true; }
  virtual void GravaCamposProprios(db::Recordset& rs) {}
  virtual void MostraCamposProprios(db::Recordset& rs) {}
  virtual void LimpaCamposProprios() {}
  // Further search conditions ("col = ?"), their values appended in the same order.
  virtual void CondicoesProprias(QStringList& condicoes, QVariantList& valores) {}
  // Further columns of a composite key, read from the member's own fields.
  virtual Chave ChaveComplementar() const { return {}; }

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
  QVariant valorChave() const;
  bool chaveVazia() const;
  bool sonda();
  bool naLinha(const Chave& c) const;
  bool localiza(const Chave& c);
  bool vaiPara(const Chave& c);
  void focaChave();
  void legenda();
  void mensagem(const QString& texto, const char* botoes, const QString& titulo);
  // The error path of an operation: the error kept and logged, the default pointer; with
  // cancela 0 or 1 also the default status and the pending new row or edit dropped.
  void falhou(const std::exception& e, const char* operacao, int cancela);
  bool roteiaSoltura(QObject* o, QKeyEvent* k);

  Cadastro::Membro m_;
  QGridLayout* campos_;
  QString consultaSql_;
  QVariantList consultaValores_;
  QKeyEvent* ultimaTecla_ = nullptr;
  QPointer<QWidget> ultimoReceptor_;
};
