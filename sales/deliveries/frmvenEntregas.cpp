#include "sales/deliveries/frmvenEntregas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/FuncoesGrade.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/KitJanela.h"
#include "platform/widgets/ListGrid.h"
#include "sales/deliveries/ListasEntregas.h"
#include "sales/deliveries/LoteEntregas.h"
#include "sales/deliveries/RelatoriosEntregas.h"
#include "sales/deliveries/frmvenEntregas2.h"
#include "sales/deliveries/frmvenEntregas3.h"
#include "sales/deliveries/frmvenEntregas4.h"
#include "sales/deliveries/frmvenEntregas6.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using entregas::Operacao;
using entregas::kTituloControle;

namespace {

// Grid columns (from 1) the operations read.
enum ColunaDesk { kColPedido = 4, kColCompl = 5, kColEmpresa = 12, kColEstab = 13, kColStatus2 = 14, kColDocto = 15 };

struct ColunaLista {
  const char* campo;
  const char* titulo;
  const char* formato;
  bool oculta;
};
const ColunaLista kColunasDesk[] = {
    {"ent_status", "Status", "", false},         {"ent_romaneio", "N°. Rom.", "000000", false},
    {"entregador", "Entregador", "", false},     {"ped_numero", "Pedido", "000000", false},
    {"ped_compl", "Compl.", "", false},          {"cliente", "Cliente", "", false},
    {"ent_ender", "Endereço", "", false},        {"ent_bairro", "Bairro", "", false},
    {"ent_cidade", "Cidade", "", false},         {"vendedor", "Vendedor", "", false},
    {"ent_data", "Data", "", false},             {"emp_codigo", "Empresa", "", true},
    {"est_codigo", "Estabelecimento", "", true}, {"ent_status2", "Status 2", "", true},
    {"cf_docto", "Docto", "", true},             {"horas", "Horas", "", false},
    {"ped_total", "Vl. Total", "#,##0.00", false}, {"cpr_descricao", "Condição Pagto.", "", false},
    {"con_nome", "Empresa Conv.", "", false},
};

struct LoteDesk {
  const char* pergunta;
  const char* status;
  const char* colchete;
};
LoteDesk loteDesk(Operacao op) {
  switch (op) {
    case Operacao::Inicio: return {"Confirma início da(s) entrega(s)?", "Iniciando entrega(s)... ", "[PENDENTE]"};
    case Operacao::Finalizacao:
      return {"Confirma finalização da(s) entrega(s)?", "Finalizando entrega(s)... ", "[EM TRÂNSITO]"};
    case Operacao::Retorno: return {"Confirma retorno da(s) entrega(s)?", "Retornando entrega(s)... ", "[EM TRÂNSITO]"};
    default: return {"Confirma cancelamento da(s) entrega(s)?", "Cancelando entrega(s)... ", "[PENDENTE]"};
  }
}

}  // namespace

frmvenEntregas::frmvenEntregas(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("frmvenEntregas"));
  setWindowTitle(kTituloControle);
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  auto* v = new QVBoxLayout(this);
  auto* fra = new QGroupBox(this);
  fra->setObjectName(QStringLiteral("fraFILTROS"));
  auto* g = new QGridLayout(fra);
  v->addWidget(fra);
  const auto rotulo = [fra](const QString& t) {
    auto* l = new QLabel(t, fra);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080"));
    return l;
  };
  const auto caixa = [fra](const char* nome, int largura = 0) {
    auto* e = widgets::Nomeado(new QLineEdit(fra), nome);
    if (largura) e->setMaximumWidth(largura);
    return e;
  };
  ucsCliFor = new ZeltoBrumo(fra);
  ucsCliFor->setObjectName(QStringLiteral("ucsCliFor"));
  ucsCliFor->setCaption(QStringLiteral("Cliente"));
  ucsCliFor->setTabela(QStringLiteral("clifor"));
  ucsCliFor->setSemcadastro(true);
  g->addWidget(ucsCliFor, 0, 0, 4, 4);
  tdbPED_NUMERO = caixa("tdbPED_NUMERO", 90);
  tdbPED_COMPL = caixa("tdbPED_COMPL", 90);
  cmbENT_STATUS = new QComboBox(fra);
  cmbENT_STATUS->setObjectName(QStringLiteral("cmbENT_STATUS"));
  for (int s : {0, 1, 2, 9}) cmbENT_STATUS->addItem(entregas::RotuloStatus(s), s);
  cmbENT_STATUS->addItem(QStringLiteral("TODOS"), int(entregas::kTodos));
  cmbENT_STATUS->setCurrentIndex(-1);
  tdbENT_ROMANEIO = caixa("tdbENT_ROMANEIO", 90);
  g->addWidget(rotulo(QStringLiteral("Pedido :")), 0, 4);
  g->addWidget(tdbPED_NUMERO, 0, 5);
  g->addWidget(rotulo(QStringLiteral("Compl. :")), 1, 4);
  g->addWidget(tdbPED_COMPL, 1, 5);
  g->addWidget(rotulo(QStringLiteral("Status :")), 2, 4);
  g->addWidget(cmbENT_STATUS, 2, 5);
  g->addWidget(rotulo(QStringLiteral("N°. Rom. :")), 3, 4);
  g->addWidget(tdbENT_ROMANEIO, 3, 5);
  tdbENTREGADOR = caixa("tdbENTREGADOR", 60);
  cmbENTREGADOR = new QComboBox(fra);
  cmbENTREGADOR->setObjectName(QStringLiteral("cmbENTREGADOR"));
  tdbENT_DATA_INI = new CaixaData(fra);
  tdbENT_DATA_INI->setObjectName(QStringLiteral("tdbENT_DATA_INI"));
  tdbENT_DATA_FIN = new CaixaData(fra);
  tdbENT_DATA_FIN->setObjectName(QStringLiteral("tdbENT_DATA_FIN"));
  tdbVENDEDOR = caixa("tdbVENDEDOR", 60);
  cmbVENDEDOR = new QComboBox(fra);
  cmbVENDEDOR->setObjectName(QStringLiteral("cmbVENDEDOR"));
  g->addWidget(rotulo(QStringLiteral("Entregador :")), 4, 0);
  g->addWidget(tdbENTREGADOR, 4, 1);
  g->addWidget(cmbENTREGADOR, 4, 2);
  g->addWidget(rotulo(QStringLiteral("Data :")), 4, 3);
  g->addWidget(tdbENT_DATA_INI, 4, 4);
  g->addWidget(rotulo(QStringLiteral("até")), 4, 5);
  g->addWidget(tdbENT_DATA_FIN, 4, 6);
  g->addWidget(rotulo(QStringLiteral("Vendedor :")), 5, 0);
  g->addWidget(tdbVENDEDOR, 5, 1);
  g->addWidget(cmbVENDEDOR, 5, 2);
  entregas::LigaCodigoLista(tdbENTREGADOR, cmbENTREGADOR);
  entregas::LigaCodigoLista(tdbVENDEDOR, cmbVENDEDOR);

  gridDados = new widgets::ListGrid(this);
  gridDados->setObjectName(QStringLiteral("gridDados"));
  gridDados->setMarcaVarias(true);
  gridDados->setSortingEnabled(true);
  gridDados->setAlternatingRowColors(true);
  gridDados->setTextoNavegador(QStringLiteral("Registro: | de"));
  gridDados->setToolTip(QStringLiteral("Clique com o botão direito do mouse para mais opções..."));
  widgets::LayoutGrade layout;
  for (const ColunaLista& c : kColunasDesk) {
    widgets::ColunaGrade col;
    col.campo = QString::fromLatin1(c.campo);
    col.titulo = QString::fromUtf8(c.titulo);
    col.formato = QString::fromLatin1(c.formato);
    col.oculta = c.oculta;
    layout.colunas << col;
  }
  gridDados->setLayoutGrade(layout);
  gridDados->setMantemColunas(true);

  gridDados->viewport()->installEventFilter(this);
  v->addWidget(gridDados, 1);

  auto* b = new QHBoxLayout;
  v->addLayout(b);
  cmdTodos = widgets::BotaoSemPadrao("cmdTodos", QStringLiteral("Selecionar Todos"), this, QStringLiteral("Selecionar todos os itens listados"));
  cmdNenhum = widgets::BotaoSemPadrao("cmdNenhum", QStringLiteral("Desfazer Seleção"), this, QStringLiteral("Desfazer seleção"));
  cmdInverter = widgets::BotaoSemPadrao("cmdInverter", QStringLiteral("Inverter Seleção"), this, QStringLiteral("Inverter seleção de itens"));
  cmdProdutos = widgets::BotaoSemPadrao("cmdProdutos", QStringLiteral("Visualizar Produtos"), this, QStringLiteral("Visualizar produtos da entrega selecionada..."));
  cmdImprimir = widgets::BotaoSemPadrao("cmdImprimir", QStringLiteral("Imprimir Listagem"), this, QStringLiteral("Imprimir entregas ou romaneio de entrega..."));
  cmdAtualiza = widgets::BotaoSemPadrao("cmdAtualiza", QStringLiteral("Atualizar"), this, QStringLiteral("Atualizar os registros ..."));
  cmdIniciar = widgets::BotaoSemPadrao("cmdIniciar", QStringLiteral("Iniciar Entrega"), this,
                         QStringLiteral("Alterar status das entregas selecionadas para [EM TRÂNSITO]..."));
  cmdRetornar = widgets::BotaoSemPadrao("cmdRetornar", QStringLiteral("Retornar Entrega"), this,
                          QStringLiteral("Alterar status das entregas selecionadas para [PENDENTE]..."));
  cmdCancelar = widgets::BotaoSemPadrao("cmdCancelar", QStringLiteral("Cancelar Entrega"), this,
                          QStringLiteral("Alterar status das entregas selecionadas para [CANCELADA]..."));
  cmdFinalizar = widgets::BotaoSemPadrao("cmdFinalizar", QStringLiteral("Finalizar Entrega"), this,
                           QStringLiteral("Alterar status das entregas selecionadas para [FINALIZADA]..."));
  const std::pair<QPushButton*, void (frmvenEntregas::*)()> botoes[] = {
      {cmdTodos, &frmvenEntregas::cmdTodos_Click},       {cmdNenhum, &frmvenEntregas::cmdNenhum_Click},
      {cmdInverter, &frmvenEntregas::cmdInverter_Click}, {cmdProdutos, &frmvenEntregas::cmdProdutos_Click},
      {cmdImprimir, &frmvenEntregas::cmdImprimir_Click}, {cmdAtualiza, &frmvenEntregas::cmdAtualiza_Click},
      {cmdIniciar, &frmvenEntregas::cmdIniciar_Click},   {cmdRetornar, &frmvenEntregas::cmdRetornar_Click},
      {cmdCancelar, &frmvenEntregas::cmdCancelar_Click}, {cmdFinalizar, &frmvenEntregas::cmdFinalizar_Click}};
  for (const auto& [botao, acao] : botoes) {
    b->addWidget(botao);
    connect(botao, &QPushButton::clicked, this, acao);
  }
  mnuPopUpEntregas = new QMenu(this);
  mnuPopUpEntregas->setObjectName(QStringLiteral("mnuPopUpEntregas"));
  mnuVerHistorico = mnuPopUpEntregas->addAction(QStringLiteral("Ver Histórico"));
  mnuVerHistorico->setObjectName(QStringLiteral("mnuVerHistorico"));
  mnuAlterarEndereco = mnuPopUpEntregas->addAction(QStringLiteral("Alterar Endereço"));
  mnuAlterarEndereco->setObjectName(QStringLiteral("mnuAlterarEndereco"));
  mnuReativarEntrega = mnuPopUpEntregas->addAction(QStringLiteral("Reativar Entrega"));
  mnuReativarEntrega->setObjectName(QStringLiteral("mnuReativarEntrega"));
  connect(mnuVerHistorico, &QAction::triggered, this, &frmvenEntregas::mnuVerHistorico_Click);
  connect(mnuAlterarEndereco, &QAction::triggered, this, &frmvenEntregas::mnuAlterarEndereco_Click);
  connect(mnuReativarEntrega, &QAction::triggered, this, &frmvenEntregas::mnuReativarEntrega_Click);
  resize(1000, 600);

  // Loading.
  ProtocoloBotoes::Participa(this, &adoRsEntregas);
  ucsCliFor->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  const QDate hoje = ui::clock().today();
  tdbENT_DATA_INI->setData(hoje.addDays(-1));
  tdbENT_DATA_FIN->setData(hoje);
  for (QWidget* w : fra->findChildren<QWidget*>()) w->installEventFilter(this);
  MensagemStatus(QStringLiteral("Preenchendo entregadores..."));
  if (!entregas::PreencheColaboradores(cmbENTREGADOR, tdbENTREGADOR, QStringLiteral("T"))) return;
  MensagemStatus(QStringLiteral("Preenchendo vendedores..."));
  if (!entregas::PreencheColaboradores(cmbVENDEDOR, tdbVENDEDOR, QStringLiteral("V"))) return;
  MensagemStatus(QStringLiteral("Abrindo tabela de entregas..."));
  if (!abreLista(false)) return;
  mostraLista();
  MensagemStatus(QString());
}

frmvenEntregas::~frmvenEntregas() {
  MensagemStatus(QStringLiteral("Fechando tabela..."));
  if (adoRsEntregas.isOpen()) adoRsEntregas.Close();
  MensagemStatus(QString());
}

void frmvenEntregas::mensagem(const QString& texto, int estilo) { ui::MsgBox(texto, estilo, kTituloControle); }

bool frmvenEntregas::abreLista(bool busca) {
  if (adoRsEntregas.isOpen()) adoRsEntregas.Close();
  buscaAtiva_ = busca;
  if (!busca) {
    return abretabela(adoRsEntregas,
                      entregas::SqlListaEntregas(true, QStringLiteral(" and a.ent_data >= ? and a.ent_data < ? and a.ent_status in (0, 1)")),
                      cnnBanco, 1, {int(intEmpresa), tdbENT_DATA_INI->data().value_or(QDate()),
                                    tdbENT_DATA_FIN->data().value_or(QDate()).addDays(1)});
  }
  QString cond;
  QVariantList p{int(intEmpresa)};
  if (!ucsCliFor->Docto().trimmed().isEmpty()) {
    cond += QStringLiteral(" and b.cf_docto = ?");
    p << ucsCliFor->Docto();
  }
  if (!tdbPED_NUMERO->text().trimmed().isEmpty()) {
    cond += QStringLiteral(" and a.ped_numero = ?");
    p << qint64(vb::Val(tdbPED_NUMERO->text()));
  }
  if (!tdbPED_COMPL->text().trimmed().isEmpty()) {
    cond += QStringLiteral(" and a.ped_compl = ?");
    p << tdbPED_COMPL->text().trimmed();
  }
  if (cmbENT_STATUS->currentIndex() < 0) {
    cond += QStringLiteral(" and a.ent_status in (0, 1)");
  } else if (cmbENT_STATUS->currentData().toInt() != entregas::kTodos) {
    cond += QStringLiteral(" and a.ent_status = ?");
    p << cmbENT_STATUS->currentData().toInt();
  }
  if (!tdbENT_ROMANEIO->text().trimmed().isEmpty()) {
    cond += QStringLiteral(" and a.ent_romaneio = ?");
    p << qint64(vb::Val(tdbENT_ROMANEIO->text()));
  }
  if (vb::Val(tdbENTREGADOR->text()) > 0) {
    cond += QStringLiteral(" and c.col_codigo = ?");
    p << int(vb::Val(tdbENTREGADOR->text()));
  }
  if (vb::Val(tdbVENDEDOR->text()) > 0) {
    cond += QStringLiteral(" and e.col_codigo = ?");
    p << int(vb::Val(tdbVENDEDOR->text()));
  }
  if (tdbENT_DATA_INI->data()) {
    cond += QStringLiteral(" and a.ent_data >= ? and a.ent_data < ?");
    p << *tdbENT_DATA_INI->data() << tdbENT_DATA_FIN->data().value_or(QDate()).addDays(1);
  }
  parametrosBusca_ = p;
  return abretabela(adoRsEntregas, entregas::SqlListaEntregas(false, cond), cnnBanco, 1, p);
}

void frmvenEntregas::mostraLista() {
  double linha = 0;
  AtualizaGrade(adoRsEntregas, *gridDados, linha);
  // Each column as wide as what it shows: names, streets and cities as long as the registers
  // keep them, whole (the bar scrolls to the columns past the window).
  gridDados->AjustaColunasAoConteudo(60);
  setWindowTitle(ContaRegistros(adoRsEntregas, kTituloControle, false));
  ProtocoloBotoes::BotoesNavegacao(adoRsEntregas);
}

void frmvenEntregas::atualizaLista() {
  if (!adoRsEntregas.isOpen()) return;
  double posicao = gridDados->Row();
  adoRsEntregas.Requery();
  AtualizaGrade(adoRsEntregas, *gridDados, posicao);
  gridDados->AjustaColunasAoConteudo(60);
  setWindowTitle(ContaRegistros(adoRsEntregas, kTituloControle, false));
}

bool frmvenEntregas::temLinhas() { return adoRsEntregas.isOpen() && gridDados->RowCount() > 0; }

entregas::ChaveEntrega frmvenEntregas::chaveLinha(int linha) {
  auto* m = static_cast<widgets::ModeloRecordset*>(gridDados->model());
  return {short(m->valor(linha - 1, kColEmpresa - 1).toInt()), short(m->valor(linha - 1, kColEstab - 1).toInt()),
          m->valor(linha - 1, kColPedido - 1).toLongLong(), m->valor(linha - 1, kColCompl - 1).toString()};
}

int frmvenEntregas::statusLinha(int linha) {
  return static_cast<widgets::ModeloRecordset*>(gridDados->model())->valor(linha - 1, kColStatus2 - 1).toInt();
}

void frmvenEntregas::Procurar() {
  const bool ini = tdbENT_DATA_INI->data().has_value(), fin = tdbENT_DATA_FIN->data().has_value();
  if (ini != fin) {
    mensagem(QStringLiteral("Informe a Data Inicial e Final"), ui::Information);
    tdbENT_DATA_INI->setFocus();
    return;
  }
  if (ini && *tdbENT_DATA_INI->data() > *tdbENT_DATA_FIN->data()) {
    mensagem(QStringLiteral("A Data Inicial não pode ser maior do que a Data Final."), ui::Information);
    tdbENT_DATA_INI->setFocus();
    return;
  }
  if (!abreLista(true)) return;
  mostraLista();
}

void frmvenEntregas::Limpar() {
  ucsCliFor->setDocto(QString());
  tdbPED_NUMERO->clear();
  tdbPED_COMPL->clear();
  tdbENT_ROMANEIO->clear();
  cmbENT_STATUS->setCurrentIndex(-1);
  tdbENTREGADOR->setText(QStringLiteral("0"));
  cmbENTREGADOR->setCurrentIndex(-1);
  tdbVENDEDOR->setText(QStringLiteral("0"));
  cmbVENDEDOR->setCurrentIndex(-1);
  tdbENT_DATA_INI->setData(QVariant());
  tdbENT_DATA_FIN->setData(QVariant());
  ucsCliFor->setFocus();
}

void frmvenEntregas::Primeiro() { RegPrimeiroGrade(adoRsEntregas, *gridDados); }
void frmvenEntregas::Anterior() { RegAnteriorGrade(adoRsEntregas, *gridDados); }
void frmvenEntregas::Proximo() { RegProximoGrade(adoRsEntregas, *gridDados); }
void frmvenEntregas::Ultimo() { RegUltimoGrade(adoRsEntregas, *gridDados); }

void frmvenEntregas::cmdTodos_Click() {
  if (!temLinhas()) return mensagem(QStringLiteral("Não há nenhuma entrega listada."), ui::Information);
  gridDados->MarcaTodas();
  gridDados->setFocus();
}

void frmvenEntregas::cmdNenhum_Click() {
  if (!temLinhas()) return mensagem(QStringLiteral("Não há nenhuma entrega listada."), ui::Information);
  gridDados->DesmarcaTodas();
  gridDados->setFocus();
}

void frmvenEntregas::cmdInverter_Click() {
  if (!temLinhas()) return mensagem(QStringLiteral("Não há nenhuma entrega listada."), ui::Information);
  gridDados->InverteMarcas();
  gridDados->setFocus();
}

void frmvenEntregas::cmdAtualiza_Click() {
  MensagemStatus(QStringLiteral("Abrindo tabela de entregas..."));
  if (abreLista(false)) mostraLista();
  MensagemStatus(QString());
}

void frmvenEntregas::cmdProdutos_Click() {
  if (!temLinhas()) return mensagem(QStringLiteral("Não há nenhuma entrega listada."), ui::Information);
  if (gridDados->Marcadas() != 1)
    return mensagem(QStringLiteral("Selecione uma entrega para realizar esta operação."), ui::Information);
  const entregas::ChaveEntrega k = chaveLinha(gridDados->LinhasMarcadas().first());
  frmvenEntregas6 d(this);
  d.SetPedido(k.emp_codigo, k.est_codigo, double(k.ped_numero), k.ped_compl);
  ui::modals().exec(d);
}

void frmvenEntregas::mnuVerHistorico_Click() {
  if (gridDados->Marcadas() != 1)
    return mensagem(QStringLiteral("Selecione uma entrega para realizar esta operação."), ui::Information);
  const entregas::ChaveEntrega k = chaveLinha(gridDados->LinhasMarcadas().first());
  frmvenEntregas7 d(this);
  d.SetPedido(k.emp_codigo, k.est_codigo, double(k.ped_numero), k.ped_compl);
  ui::modals().exec(d);
}

void frmvenEntregas::cmdIniciar_Click() { lote(Operacao::Inicio); }
void frmvenEntregas::cmdRetornar_Click() { lote(Operacao::Retorno); }
void frmvenEntregas::cmdCancelar_Click() { lote(Operacao::Cancelamento); }
void frmvenEntregas::cmdFinalizar_Click() { lote(Operacao::Finalizacao); }

void frmvenEntregas::lote(Operacao op) {
  const entregas::Transicao* t = entregas::TransicaoDe(op);
  const LoteDesk d = loteDesk(op);
  const QString colchete = QString::fromUtf8(d.colchete);
  if (!temLinhas()) return mensagem(QStringLiteral("Não há nenhuma entrega listada."), ui::Information);
  const QList<int> marcadas = gridDados->LinhasMarcadas();
  if (marcadas.isEmpty())
    return mensagem(QStringLiteral("Selecione ao menos uma entrega para realizar esta operação."), ui::Information);
  if (marcadas.size() == 1 && statusLinha(marcadas.first()) != t->de)
    return mensagem(QStringLiteral("Para realizar esta operação a entrega deve estar com status ") + colchete +
                        QStringLiteral(". Operação abortada!"),
                    ui::Exclamation);
  if (ui::MsgBox(QString::fromUtf8(d.pergunta), ui::YesNo | ui::Question, kTituloControle) != ui::Yes) return;

  entregas::DadosInicio inicio;
  QString motivo;
  if (op == Operacao::Inicio) {
    bIniciaEntrega = false;
    dRomaneio = double(entregas::ProximoRomaneio(cnnBanco));  // used whatever happens next
    frmvenEntregas2 dlg(this);
    dlg.SetRomaneio(dRomaneio);
    ui::modals().exec(dlg);
    bIniciaEntrega = dlg.bIniciaEntrega;
    if (!bIniciaEntrega) return;
    iEntregador = dlg.iEntregador;
    sNum_Entrega = dlg.sNum_Entrega;
    inicio = {iEntregador, qint64(dRomaneio), sNum_Entrega};
  } else if (op == Operacao::Retorno || op == Operacao::Cancelamento) {
    const bool retorno = op == Operacao::Retorno;
    bRetornaEntrega = bCancelaEntrega = false;
    frmvenEntregas3 dlg(this);
    dlg.SetOperacao(retorno ? 1 : 2);
    ui::modals().exec(dlg);
    bRetornaEntrega = dlg.bRetornaEntrega;
    bCancelaEntrega = dlg.bCancelaEntrega;
    if (!(retorno ? bRetornaEntrega : bCancelaEntrega)) return;
    sObservacao = dlg.sObservacao;
    motivo = sObservacao;
  }
  MensagemStatus(QString::fromUtf8(d.status));
  QVector<entregas::LinhaLote> linhas;
  for (int l : marcadas) linhas.push_back({chaveLinha(l), statusLinha(l)});
  QStringList quitadas;
  const auto finaliza = [this, &quitadas](const entregas::ChaveEntrega& k, const entregas::ComecaFinalizacao& comeca) {
    bFinalizaEntrega = false;
    frmvenEntregas4 w(this);
    w.aoConfirmar = comeca;
    w.SetPedido(k.emp_codigo, k.est_codigo, double(k.ped_numero), k.ped_compl);
    ui::modals().exec(w);
    if (!w.erroPostagem.isEmpty()) throw vb::Error(w.erroNumero ? w.erroNumero : vb::ErrDatabase, w.erroPostagem);
    bFinalizaEntrega = w.bFinalizaEntrega;
    if (bFinalizaEntrega) quitadas << w.quitadas;  // told once the batch has committed
    return bFinalizaEntrega;
  };
  const entregas::ResultadoLote r = entregas::ExecutaLote(cnnBanco, linhas, op, strUsuario, motivo, inicio,
                                                          op == Operacao::Finalizacao ? entregas::Finalizacao(finaliza) : nullptr);
  MensagemStatus(QString());
  ui::screen().setMousePointer(ui::vbDefault);
  if (r.falhou) {
    mensagem(QStringLiteral("Ocorreram erros durante execução da operação.") + QStringLiteral("\n") + r.erro,
             ui::Information);
    if (!quitadas.isEmpty() && r.movidas > 0) mensagem(quitadas.join(QStringLiteral("\n")), ui::Information);
    if (r.movidas > 0) atualizaLista();  // the finishes committed before the failure
    return;
  }
  if (r.ignoradas > 0)
    mensagem(QStringLiteral("Operação concluída, mas alguma(s) entrega(s) ") + QStringLiteral("\n") +
                 QStringLiteral(" não estava(m) com o status ") + colchete +
                 QStringLiteral(" e por isso foi(ram) ignorada(s)."),
             ui::Information);
  else
    mensagem(QStringLiteral("Operação concluída com sucesso."), ui::Information);
  // What the office had settled, not received again by the finishes.
  if (!quitadas.isEmpty()) mensagem(quitadas.join(QStringLiteral("\n")), ui::Information);
  atualizaLista();
  if (op == Operacao::Inicio &&
      ui::MsgBox(QStringLiteral("Deseja imprimir o romaneio?"), ui::YesNo | ui::Question, kTituloControle) == ui::Yes)
    ImprimeRomaneio(dRomaneio);
}

void frmvenEntregas::mnuReativarEntrega_Click() {
  if (gridDados->Marcadas() != 1)
    return mensagem(QStringLiteral("Selecione uma entrega para realizar esta operação."), ui::Information);
  const int linha = gridDados->LinhasMarcadas().first();
  if (statusLinha(linha) != entregas::Cancelada)
    return mensagem(
        QStringLiteral("Para realizar esta operação a entrega deve estar com status [CANCELADA]. Operação abortada!"),
        ui::Exclamation);
  if (ui::MsgBox(QStringLiteral("Deseja reativar esta entrega?"), ui::YesNo | ui::Question, kTituloControle) != ui::Yes)
    return;
  MensagemStatus(QStringLiteral("Reativando entrega... "));
  bool feita = false;
  try {
    feita = entregas::Reativa(cnnBanco, chaveLinha(linha), strUsuario);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    MensagemStatus(QString());
    return mensagem(QStringLiteral("Ocorreram erros durante execução da operação.") + QStringLiteral("\n") +
                        vb::Err().Description,
                    ui::Information);
  }
  MensagemStatus(QString());
  if (!feita)
    mensagem(QStringLiteral("Operação concluída, mas alguma(s) entrega(s) ") + QStringLiteral("\n") +
                 QStringLiteral(" não estava(m) com o status [CANCELADA] e por isso foi(ram) ignorada(s)."),
             ui::Information);
  else
    mensagem(QStringLiteral("Operação concluída com sucesso."), ui::Information);
  atualizaLista();
}

void frmvenEntregas::mnuAlterarEndereco_Click() {
  if (gridDados->Marcadas() != 1)
    return mensagem(QStringLiteral("Selecione uma entrega para realizar esta operação."), ui::Information);
  const int linha = gridDados->LinhasMarcadas().first();
  if (statusLinha(linha) != entregas::Pendente)
    return mensagem(
        QStringLiteral("Para realizar esta operação a entrega deve estar com status [PENDENTE]. Operação abortada!"),
        ui::Exclamation);
  if (ui::MsgBox(QStringLiteral("Confirma alteração de endereço da entrega?"), ui::YesNo | ui::Question,
                 kTituloControle) != ui::Yes)
    return;
  const entregas::ChaveEntrega k = chaveLinha(linha);
  const QString docto =
      static_cast<widgets::ModeloRecordset*>(gridDados->model())->valor(linha - 1, kColDocto - 1).toString();
  try {
    QSqlQuery q = cnnBanco.Run(QStringLiteral("select sum(parc_valor) from") +
                                   NomeTabela(QStringLiteral("pedidos_parcelas")) +
                                   QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and "
                                                  "ped_compl = ? and parc_condicao = '000000004'"),
                               {int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl});
    dPedTotalEntrega = q.next() && !q.isNull(0) ? vb::CCur(cnnBanco.fromDb(q.value(0), false)) : vb::Currency();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    return mensagem(QStringLiteral("Ocorreram erros durante execução da operação.") + QStringLiteral("\n") +
                        vb::Err().Description,
                    ui::Information);
  }
  wEnt = RespostaEntrega{};
  frmvenVendasComandaEntrega w(this, this);
  w.wCF_Docto = docto;
  w.wValContEnt = dPedTotalEntrega;
  ui::modals().exec(w);
  if (wEnt.cancelada) return;
  const vb::Currency troco = wEnt.valor > dPedTotalEntrega ? wEnt.valor - dPedTotalEntrega : vb::Currency();
  int n = 0;
  try {
    // Still pending: another station may have started it meanwhile.
    n = cnnBanco.Execute(QStringLiteral("update") + NomeTabela(QStringLiteral("entregas")) +
                             QStringLiteral("set ent_ender = ?, ent_bairro = ?, ent_cep = ?, ent_cidade = ?, "
                                            "ent_uf = ?, ent_fone = ?, ent_observacao = ?, ent_vr_troco = ? where "
                                            "emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? "
                                            "and ent_status = 0"),
                         {wEnt.ender, wEnt.bairro, QString::number(wEnt.cep), wEnt.cidade, wEnt.uf, wEnt.fone,
                          wEnt.obs, troco, int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl});
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    return mensagem(QStringLiteral("Ocorreram erros durante execução da operação.") + QStringLiteral("\n") +
                        vb::Err().Description,
                    ui::Information);
  }
  if (n == 0)
    mensagem(
        QStringLiteral("Para realizar esta operação a entrega deve estar com status [PENDENTE]. Operação abortada!"),
        ui::Exclamation);
  else
    mensagem(QStringLiteral("Operação concluída com sucesso."), ui::Information);
  atualizaLista();
}

void frmvenEntregas::cmdImprimir_Click() {
  if (!tdbENT_ROMANEIO->text().trimmed().isEmpty() &&
      ui::MsgBox(QStringLiteral("Deseja (re)imprimir o romaneio?"), ui::YesNo | ui::Question, kTituloControle) ==
          ui::Yes)
    return ImprimeRomaneio(vb::Val(tdbENT_ROMANEIO->text()));
  ImprimeListagem();
}

void frmvenEntregas::ImprimeListagem() {
  QVector<entregas::ChaveEntrega> chaves;
  for (int l : gridDados->LinhasMarcadas()) chaves << chaveLinha(l);
  entregas::ImprimeListagem(chaves, tdbENT_DATA_INI->data().value_or(QDate()),
                            tdbENT_DATA_FIN->data().value_or(QDate()));
}

void frmvenEntregas::ImprimeRomaneio(double romaneio) { entregas::ImprimeRomaneio(qint64(romaneio)); }

void frmvenEntregas::gridDados_MouseUp(const QPoint& pos) {
  if (!temLinhas()) return;
  mnuPopUpEntregas->popup(gridDados->viewport()->mapToGlobal(pos));
}

bool frmvenEntregas::eventFilter(QObject* o, QEvent* e) {
  if (o == gridDados->viewport() && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    gridDados_MouseUp(static_cast<QMouseEvent*>(e)->position().toPoint());
    return true;
  }
  if (o != gridDados->viewport() && widgets::EnterAvanca(this, e)) return true;
  return QWidget::eventFilter(o, e);
}
