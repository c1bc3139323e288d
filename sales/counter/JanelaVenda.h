#pragma once
// The shell the big sale windows share (the counter sale, orders, the miscellaneous invoice and
// the order slip): the window's name, toolbar mark and first title, the question before closing
// and the tail of every close (the window's recordset closed, the status line cleared, the
// window out of the Window menu and no longer the active one). What differs per window is the
// data of its CascaVenda. JanelaVendaCampos adds the record navigation over that recordset
// and the entry rules' access to the window's named number boxes.

#include "platform/db/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/widgets/KitJanela.h"
#include "platform/xarray/XArray.h"
#include "sales/posting/RegrasVenda.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

class CaixaData;
class CaixaMascara;
class CaixaNumero;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ZeltoBrumo;
namespace widgets { class ArrayGrid; }
namespace ImpPedOrc { class ControleScript; }

struct CascaVenda {
  const char* nome;         // the window's objectName
  const char* marca;        // its "Tag": the toolbar's record tools it offers
  QString titulo;           // the title before the load sets one (none when empty)
  QString perguntaFecha;    // asked (Yes/No, title "Pedido") before closing; none when empty
  db::Recordset* registros; // closed with the window; the navigation's recordset
};

class JanelaVenda : public QWidget {
  Q_OBJECT

 public:
  ~JanelaVenda() override;

  // The load refused the window (its message was shown).
  bool Recusada() const { return recusada_; }

 protected:
  JanelaVenda(const CascaVenda& casca, QWidget* parent);

  // The question, then aoFechar and the common tail; "No" keeps the window open.
  void closeEvent(QCloseEvent* e) override;
  // Closing without the question: a refused load closes without it (its own mark, not a stale
  // shared answer code).
  virtual bool fechaSemPergunta() const { return recusada_; }
  // The window's own chores of a close that goes ahead, before the common tail.
  virtual void aoFechar() {}

  void mensagem(const QString& texto, const char* botoes, const QString& titulo);
  // The load's refusal: the text told (title "Pedidos"), the answer code "2" and the window
  // left refused; false.
  bool recusa(const QString& texto);
  // The focus to an enabled control.
  virtual void foco(QWidget* w);

  db::Recordset& registros() const { return *casca_.registros; }

  bool recusada_ = false;

 private:
  CascaVenda casca_;
};

// The SQL of a search and its values.
struct PesquisaVenda {
  QString sql;
  QVariantList valores;
};

// A sale window with record navigation and an entry line under the entry rules
// (RegrasVenda::Mudou through the Campos interface).
class JanelaVendaCampos : public JanelaVenda, protected RegrasVenda::Campos {
  Q_OBJECT

 public:
  // The customer selector (objectName ucsCliFor).
  ZeltoBrumo* ucsCliFor = nullptr;
  // The entry of one of the window's nature lists (RegrasPagamento::LocNO).
  int LocNO(QComboBox* lista, bool outraUF, const QString& codigo, const QString& complemento);
  // After a clearing or a search: the status line emptied, the navigation buttons and the
  // title's count ("[Registros Atuais: n]" after `titulo`) following the window's recordset.
  void mostraRegistros(const QString& titulo);
  // The chosen customer's credit check (LiberacaoVenda::ChecaLimite).
  bool ChecaLimite();

 public slots:
  // Toolbar protocol: the record operations, each window's own (printing none unless the
  // window prints), and the record navigation.
  virtual void Incluir() = 0;
  virtual void Atualiza() = 0;
  virtual void Excluir() = 0;
  virtual void Limpar() = 0;
  virtual void Procurar() = 0;
  virtual void Imprimir() {}
  virtual void ImpMat() {}
  void Primeiro();
  void Anterior();
  void Proximo();
  void Ultimo();

 protected:
  JanelaVendaCampos(const CascaVenda& casca, QWidget* parent) : JanelaVenda(casca, parent) {}

  // The label groups "lblSubtotal" and "lblTotal" the totals are written to (the window's own
  // labels, as many as its pages show).
  void rotulosTotais(std::span<QLabel* const> subtotal, std::span<QLabel* const> total) {
    subtotais_ = subtotal;
    totais_ = total;
  }

  // The end of a customer's choice at the counter and in orders: the nature by the customer's
  // state (one without a register keeps it); then, unless a stored sale is being shown (the
  // selector's Tag "Display"), the credit check and, with a customer chosen, the focus on the
  // salesperson's code.
  void naturezaELimite(QComboBox* natureza, QWidget* vendedor);

  // The code typed in `campo` selects its entry in the list beside it: in a drop-down of
  // `combos` (a missing code leaves it unselected, the box keeping its text) or in a list of
  // `listas`.
  static void selecionaPeloCodigo(QLineEdit* campo, std::initializer_list<std::pair<QLineEdit*, QComboBox*>> combos,
                                  std::initializer_list<std::pair<QLineEdit*, QListWidget*>> listas);

  // A computed box that gets the focus hands it on, after the event, to the field typed after
  // it: the line's subtotal to its adjustment, its total and ICMS base to the ICMS rate, the
  // ICMS value to the IPI rate, the document's subtotal and total to its adjustment. True
  // when `o` is such a box.
  bool passaFoco(QObject* o);

  // What the orders and miscellaneous-invoice windows' event filters share: a computed box
  // taking the focus hands it on (passaFoco); a focus the user moved away (not by a change of
  // window or a popup) runs `saida` for the box left; F5 on a box of `f5` runs its action; Enter
  // runs `enter`, which moves the focus on (vaiPara) or handles the key. True when the event
  // was handled.
  using AcaoCampo = std::pair<QObject*, std::function<void()>>;
  bool filtraCampos(QObject* o, QEvent* e, const std::function<void(QObject*)>& saida,
                    std::initializer_list<AcaoCampo> f5, const std::function<bool(QObject*)>& enter);
  // The focus to the next field, when there is one: true then.
  bool vaiPara(QWidget* proximo);

  // The stored order's customer (its ped_ address columns and cf_docto) in the selector, as
  // shown, not chosen: the anonymous customer shows no document.
  void mostraCliente(const db::Recordset& pedido);
  void mostraCliente(const std::function<QVariant(const char*)>& pedido);  // a header's values by column

  // The toolbar's search over the window's recordset: `pesquisa` builds it from the keys typed;
  // no row found is told and clears the window, as a failure is (the focus then on `chave`).
  void procura(const QString& titulo, QWidget* chave, const std::function<PesquisaVenda()>& pesquisa);
  virtual void Display() = 0;

  // RegrasVenda::Campos over the window's number boxes.
  vb::Currency valor(const QString& campo) const override;
  // The value as the box takes it.
  void define(const QString& campo, vb::Currency v) override;
  vb::Currency unitario(const QString& campo) const override;
  // The condition's percentage kept with tdbAjuste.
  vb::Currency percentualCondicao() const override;
  QString moeda() const override { return moeda_; }
  void rotulos(const QString& grupo, const QString& texto) override;

  widgets::NumerosNomeados numeros_;
  QString moeda_;

 private:
  std::span<QLabel* const> subtotais_, totais_;
};
