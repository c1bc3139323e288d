#pragma once
// The filter window of the sales and product-sales reports: a period, the report's own
// filters and "Continua >>>", which checks the entries, opens the query into adoRSRelatorio
// and previews it with the design's single instance (AbreRelatorio). What differs per
// window is data (the Perfil): its saved options, how Enter moves, whether deactivation
// clears objFormAtivo, the message title and the period check's wording; and its Consiste
// (own checks) and Executa (query and design).
//
// The window takes part in the toolbar protocol without operations and, unless its profile
// asks for it, without key preview to the router (the print tool then shows the empty
// viewer); its Tag is empty. Options are read after the lists are filled and written when the
// window closes, under the profile's application ("Rezeza" unless it says otherwise), section =
// the window's name. A failure of a run is logged, told once (the profile's text, buttons and
// log place) and leaves the window as it was.

#include "reports/DesenhoVendas.h"

#include <QList>
#include <QString>
#include <QWidget>

class CaixaData;
class QGroupBox;
class QPushButton;
class QVBoxLayout;
class QAbstractButton;
namespace db {
class Recordset;
}
namespace report {
class Report;
}

class JanelaRelatorio : public QWidget, public relatorios::JanelaPeriodo {
  Q_OBJECT
  Q_PROPERTY(QString Tag READ Tag)

 public:
  // A saved option: the control's name (the key) and its default ("1"/"0").
  struct Opcao {
    QString chave;
    QString padrao;
  };
  enum class Verificacao { Vendas, Produtos };
  struct Perfil {
    QString nome;
    QString caption;
    QList<Opcao> opcoes{};
    bool enterComoTab = false;       // else per-control chains (Encadeia)
    bool desativaLimpa = false;      // deactivation clears objFormAtivo
    QString tituloMensagens = QStringLiteral("Relatório de Rezeza por Período");
    Verificacao verificacao = Verificacao::Vendas;
    bool temFechar = false;          // a "&Fechar" button that closes the window
    bool semPeriodo = false;         // the window takes its own dates: no period frame or check
    QString secao{};                 // the options' section when it is not the window's name
    QString textoDataInicial = QStringLiteral("Informe a data inicial.");  // the empty start date's message
    QString aplicacao = QStringLiteral("Rezeza");  // the options' application
    db::Recordset* navegacao = nullptr;            // the recordset the navigation tools follow on activation
    bool teclas = false;  // key preview: every key goes to the router first (F2 reaches Imprimir)
    // A run that fails: the message before the error's description, its buttons and icon,
    // the place written to the error log after the window's name, and whether the default
    // status text comes back.
    QString falhaTexto = QStringLiteral("Não foi possível emitir o relatório!\r");
    QString falhaBotoes = QStringLiteral("16");
    QString falhaLog = QStringLiteral(".cmdImprime_Click");
    bool falhaLimpaStatus = true;
  };

  ~JanelaRelatorio() override;

  QString Tag() const { return {}; }
  // The window refused to load (it closed itself with its message); the factory drops it.
  bool Recusada() const { return recusada_; }
  const Perfil& perfil() const { return perfil_; }

  // JanelaPeriodo: the boxes' shown texts.
  QString PeriodoIni() const override;
  QString PeriodoFin() const override;

  // The query text and values of the last run (the designs' report start reuses strSql).
  const QString& UltimaConsulta() const { return ultimaConsulta_; }
  const QVariantList& UltimosValores() const { return ultimosValores_; }

  // Reads and writes the options of the table (also done at load and close).
  void LeOpcoes();
  void GravaOpcoes();

  CaixaData* tdbPeriodoIni = nullptr;
  CaixaData* tdbPeriodoFin = nullptr;
  QPushButton* cmdImprime = nullptr;
  QPushButton* cmdCancela = nullptr;  // only with temFechar

 public slots:
  void cmdImprime_Click();
  void cmdCancela_Click();

 protected:
  explicit JanelaRelatorio(Perfil perfil);

  // Ends the load: the protocol's chores, the lists (PreencheListas; false leaves the
  // options unread) and the options. Each window calls it at the end of its constructor.
  // False when the window closed itself while loading.
  bool Carrega();
  virtual bool PreencheListas() { return true; }
  // The window's own checks after the period's; false ends the run (the check has told).
  virtual bool Consiste() { return true; }
  // Checks that come before the period's (same contract).
  virtual bool ConsisteAntes() { return true; }
  // Builds the query, opens it and previews the design.
  virtual void Executa() = 0;

  bool recusada_ = false;

  // Layout for the windows: the period frame is built; controls go into `corpo` in order.
  QVBoxLayout* corpo = nullptr;
  QGroupBox* fraPeriodo = nullptr;
  // Places the buttons (last thing a window lays out).
  void PoeBotoes();
  // The same, then the print button renamed and relabelled (the window keeps the size it had
  // with the default caption); the button.
  QPushButton* PoeBotoes(const char* nome, const QString& texto);
  // Enter in `de` moves the focus to `para` (windows without key preview).
  void Encadeia(QWidget* de, QWidget* para);

  // A refused entry: the message (information icon, the profile's title), the focus and
  // the default status text.
  void Recusa(const QString& mensagem, QWidget* foco);
  // Opens strSql with its values into adoRSRelatorio (mode 1).
  bool AbreConsulta(const QVariantList& valores);
  // Keeps strSql and its values as the last query (UltimaConsulta), for a window whose query
  // the server runs into a work table instead of AbreConsulta.
  void LembraConsulta(const QVariantList& valores);
  // The preview of adoRSRelatorio with the design.
  void Mostra(report::Report& desenho);
  // The preview with a design that reads this window as `janela`.
  template <class Desenho, class Janela>
  void Mostra(Desenho& desenho, const Janela* janela) {
    desenho.setJanela(janela);
    Mostra(desenho);
  }
  // Opens strSql with `valores`; when it opened, `selecao` ends (its pointer and status put
  // back) and the design previews for `janela`. False when the query did not open.
  template <class Selecao, class Desenho, class Janela>
  bool AbreEMostra(const QVariantList& valores, Selecao& selecao, Desenho& desenho, const Janela* janela) {
    if (!AbreConsulta(valores)) return false;
    selecao.termina();
    Mostra(desenho, janela);
    return true;
  }
  // The conditions of a sale over this window's period, no_relatorios = 1 when `soRelatorios`.
  relatorios::CondicaoVenda CondicaoPeriodo(bool soRelatorios) const;

  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;

  // The period checks (the run's first checks; also for a window's other buttons).
  bool ConsistePeriodo();

 private:
  QString secaoOpcoes() const;
  QAbstractButton* botao(const QString& chave) const;

  Perfil perfil_;
  QList<QPair<QWidget*, QWidget*>> cadeia_;
  QString ultimaConsulta_;
  QVariantList ultimosValores_;
};
