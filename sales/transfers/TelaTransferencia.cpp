#include "sales/transfers/TelaTransferencia.h"

#include "common/FuncoesDiv.h"
#include "common/MensagemTexto.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/janelas/ComboCodigo.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"
#include "platform/widgets/ListGrid.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/dialogos/TeclasJanela.h"

#include <QApplication>
#include <QGridLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

using namespace FuncoesDiv;
using vb::Currency;
namespace Rt = RegrasTransferencia;

namespace {

// Key preview: F2 dropped; F7 with an empty number refused; every other key to the router.
class TeclasTransf : public QObject {
 public:
  explicit TeclasTransf(TelaTransferencia* janela) : QObject(janela), janela_(janela) { qApp->installEventFilter(this); }
  ~TeclasTransf() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !janela_ || (w != janela_ && !janela_->isAncestorOf(w)) || !w->isVisible()) return false;
    if (w->window() != janela_->window()) return false;  // a dialog over the window
    auto* k = static_cast<QKeyEvent*>(e);
    if (k == ultimo_) return false;  // the same press propagating to a parent
    ultimo_ = k;
    if (k->key() == Qt::Key_F2) return true;
    if (k->key() == Qt::Key_F7 && janela_->tdbNPedido->valor().trimmed().isEmpty()) {
      strMensagem = QStringLiteral("Para fazer uma pesquisa é necessário ter pelo menos o Número do Pedido!!!");
      strBotoes = QStringLiteral("64");
      strTitulo = QStringLiteral("Pesquisa");
      Mensagem();
      janela_->tdbNPedido->setFocus();
      return true;
    }
    return TeclaDaBarra(k);
  }

 private:
  QPointer<TelaTransferencia> janela_;
  QKeyEvent* ultimo_ = nullptr;
};

}  // namespace

TelaTransferencia::TelaTransferencia(const QString& nome, const QString& titulo, const QStringList& titulosGrade,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(nome);
  setWindowTitle(titulo);
  setAttribute(Qt::WA_DeleteOnClose, false);
  tdbNPedido = widgets::Nomeado(new CaixaMascara(this), "tdbNPedido");
  tdbComplemento = widgets::Nomeado(new QLineEdit(QStringLiteral("1"), this), "tdbComplemento");
  tdbData = widgets::Nomeado(new CaixaData(this), "tdbData");
  tdbVend = widgets::Nomeado(new QLineEdit(this), "tdbVend");
  cmbVendedor = widgets::Nomeado(new QComboBox(this), "cmbVendedor");
  cmbNatOperacao = widgets::Nomeado(new QComboBox(this), "cmbNatOperacao");
  for (const char* t : {"(1101/1) Compra", "(5102/1) Venda", "(5998/1) Doação", "(5999/1) Transferência"})
    cmbNatOperacao->addItem(QString::fromUtf8(t));
  tdbCP = widgets::Nomeado(new QLineEdit(this), "tdbCP");
  cmbCondicoes = widgets::Nomeado(new QComboBox(this), "cmbCondicoes");
  ucsCliFor = widgets::Nomeado(new ZeltoBrumo(this), "ucsCliFor");
  ucsCliFor->setTabela(QStringLiteral("clifor"));
  ucsCliFor->setCaption(QStringLiteral("Cliente"));
  tdbDescricao = widgets::Nomeado(new QLineEdit(this), "tdbDescricao");
  tdbQtd = widgets::Nomeado(new CaixaNumero(this, QStringLiteral("#####")), "tdbQtd");
  grdTransferencia = widgets::Nomeado(new widgets::ListGrid(this), "grdTransferencia");
  lblTotal = widgets::Nomeado(new QLabel(QStringLiteral("Total: R$ 0,00"), this), "lblTotal");

  widgets::LayoutGrade g;
  const char* campos[] = {"PED_NUMERO", "PROD_CODIGO", "ITEM_DESCR", "ITEM_QTDE", "ITEM_VLUNIT", "ITEM_SUBTOTAL"};
  for (int i = 0; i < 6; ++i) {
    widgets::ColunaGrade c;
    c.campo = QString::fromLatin1(campos[i]);
    c.titulo = titulosGrade.value(i);
    if (i == 1) c.digitos = 13;  // a bar code whole
    g.colunas << c;
  }
  grdTransferencia->setLayoutGrade(g);
  // The columns as wide as what they show, the description taking what they leave.
  grdTransferencia->setColunasAoConteudo(2);
  grdTransferencia->setMantemColunas(true);
  grdTransferencia->setPermiteAlterar(false);
  grdTransferencia->setPermiteIncluir(false);

  connect(cmbVendedor, qOverload<int>(&QComboBox::activated), this, &TelaTransferencia::cmbVendedor_Click);
  connect(cmbCondicoes, qOverload<int>(&QComboBox::activated), this, &TelaTransferencia::cmbCondicoes_Click);
  connect(tdbCP, &QLineEdit::textEdited, this, [this] {
    const QSignalBlocker b(cmbCondicoes);
    cmbCondicoes->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbCondicoes, int(vb::Val(tdbCP->text()))));
  });
  connect(ucsCliFor, &ZeltoBrumo::Selecionado, this, &TelaTransferencia::ucsCliFor_Selecionado);
  teclas_ = new TeclasTransf(this);
}

TelaTransferencia::~TelaTransferencia() {
  if (objFormAtivo == this) objFormAtivo = nullptr;
}

void TelaTransferencia::mensagem(const QString& texto, const char* botoes, const QString& titulo) {
  Mensagem(texto, botoes, titulo);
}

void TelaTransferencia::foco(QWidget* w) { widgets::Foca(w); }

QGridLayout* TelaTransferencia::cabecalho(const QString& rotuloNatureza) {
  auto* cab = new QGridLayout;
  widgets::RotuloECampo(cab, 0, 0, "LBL_Pedido", QStringLiteral("Nº. Pedido :"), tdbNPedido);
  cab->addWidget(tdbComplemento, 0, 2);
  widgets::RotuloECampo(cab, 0, 3, "LBL_DataHj", QStringLiteral("Data: "), tdbData);
  widgets::RotuloECampo(cab, 1, 0, "lblBanco", QStringLiteral("Vendedor :"), tdbVend);
  cab->addWidget(cmbVendedor, 1, 2, 1, 3);
  widgets::RotuloECampo(cab, 2, 0, "LBL_NatOperacao", rotuloNatureza, cmbNatOperacao);
  widgets::RotuloECampo(cab, 3, 0, "LBL_Condicao", QStringLiteral("Condição :"), tdbCP);
  cab->addWidget(cmbCondicoes, 3, 2, 1, 3);
  return cab;
}

QGridLayout* TelaTransferencia::linhaEntrada(QWidget* codigo, QWidget* preco) {
  auto* ent = new QGridLayout;
  widgets::RotuloECampo(ent, 0, 0, "LBL_Produto", QStringLiteral("Produto :"), codigo);
  widgets::RotuloECampo(ent, 0, 2, "LBL_Descricao", QStringLiteral("Descrição :"), tdbDescricao);
  widgets::RotuloECampo(ent, 1, 0, "LBL_Preco", QStringLiteral("Preço :"), preco);
  widgets::RotuloECampo(ent, 1, 2, "LBL_Qtd", QStringLiteral("Qtd :"), tdbQtd);
  return ent;
}

bool TelaTransferencia::CarregaListas() {
  ucsCliFor->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  moeda_ = Param::LeParametro(Param::SimboloMoeda);
  if (moeda_.isEmpty()) moeda_ = QStringLiteral("R$");
  db::Recordset rs;
  MensagemStatus(QStringLiteral("Preenchendo vendedores..."));
  strSql = QStringLiteral("select col_codigo, col_nome from") + NomeTabela("colaboradores") +
           QStringLiteral("where emp_codigo = ? and col_status in ('V') and col_desabilitado = 'N' order by col_codigo");
  if (!abretabela(rs, strSql, cnnBanco, 1, {int(intEmpresa)})) return false;
  if (rs.Eof()) {
    mensagem(QStringLiteral("Não há nenhum vendedor cadastrado para essa empresa!"), "64", QStringLiteral("Pedidos"));
    recusada_ = true;
    return false;
  }
  cmbVendedor->clear();
  for (; !rs.Eof(); rs.MoveNext()) cmbVendedor->addItem(NuloTexto(rs.value("col_nome")), NuloNumero(rs.value("col_codigo")));
  cmbVendedor->setCurrentIndex(-1);

  MensagemStatus(QStringLiteral("Preenchendo naturezas da operação..."));
  strSql = QStringLiteral("select no_codigo, no_comp, no_descr, no_tipo from") + NomeTabela("nat_operacao") +
           QStringLiteral("where emp_codigo = ? and no_desabilitado = 'N' order by emp_codigo, no_codigo, no_comp");
  if (!abretabela(rs, strSql, cnnBanco, 1, {int(intEmpresa)})) return false;
  if (rs.Eof()) {
    mensagem(QStringLiteral("Não há nenhuma natureza de operação fiscal de saída cadastrada para essa empresa!"), "64",
             QStringLiteral("Pedidos"));
    recusada_ = true;
    return false;
  }
  cmbNatOperacao->clear();
  for (; !rs.Eof(); rs.MoveNext())
    cmbNatOperacao->addItem(ComboCodigo::Texto(NuloTexto(rs.value("no_codigo")).trimmed(),
                                               NuloTexto(rs.value("no_comp")).trimmed(), NuloTexto(rs.value("no_descr"))),
                            rs.value("no_tipo"));
  cmbNatOperacao->setCurrentIndex(-1);

  cmbCondicoes->setCurrentText(QString());
  MensagemStatus(QStringLiteral("Preenchendo condições de pagamento..."));
  strSql = QStringLiteral("select cpr_num, cpr_descricao from") + NomeTabela("cond_pagto") +
           QStringLiteral("where emp_codigo = ? and cpr_desabilitado = 'N'");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa)})) return false;
  if (!adoRSAux.Eof()) {
    cmbCondicoes->clear();
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      cmbCondicoes->addItem(NuloTexto(adoRSAux.value("cpr_descricao")), NuloNumero(adoRSAux.value("cpr_num")));
    cmbCondicoes->setCurrentIndex(-1);
  }
  return true;
}

int TelaTransferencia::LocNO(QComboBox* caixa, bool outroEstado, const QString& codigo, const QString& complemento) const {
  return caixa ? Rt::LocNO(*caixa, outroEstado, codigo, complemento) : 0;
}

void TelaTransferencia::cmbVendedor_Click() {
  if (cmbVendedor->currentIndex() >= 0) tdbVend->setText(cmbVendedor->currentData().toString());
}

void TelaTransferencia::cmbCondicoes_Click() {
  if (cmbCondicoes->currentIndex() >= 0) tdbCP->setText(cmbCondicoes->currentData().toString());
}

void TelaTransferencia::ucsCliFor_Selecionado() {
  const QString docto = ucsCliFor->Docto();
  db::Recordset rs;
  strSql = QStringLiteral("select col_codigo, cpr_num from") + NomeTabela("clifor_fat") + QStringLiteral("where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {docto})) return;
  if (!rs.Eof()) {
    if (!rs.value("col_codigo").isNull()) {
      cmbVendedor->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbVendedor, NuloNumero(rs.value("col_codigo"))));
      cmbVendedor_Click();
    }
    if (!rs.value("cpr_num").isNull()) {
      // Selecting the entry is its click: the code box follows.
      cmbCondicoes->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbCondicoes, NuloNumero(rs.value("cpr_num"))));
      cmbCondicoes_Click();
    }
    db::Recordset parte, empresa;
    strSql = QStringLiteral("select cf_ufent from") + NomeTabela("clifor") + QStringLiteral("where cf_docto = ?");
    if (!abretabela(parte, strSql, cnnBanco, 1, {docto})) return;
    strSql = QStringLiteral("select emp_uf from") + NomeTabela("empresa") + QStringLiteral("where emp_codigo = ?");
    if (!abretabela(empresa, strSql, cnnBanco, 1, {int(intEmpresa)})) return;
    if (!parte.Eof()) {
      const QString ufEmpresa = empresa.Eof() ? QString() : NuloTexto(empresa.value("emp_uf")).trimmed();
      const QString ufParte = NuloTexto(parte.value("cf_ufent")).trimmed();
      const bool outro = RegrasPagamento::OutroEstado(ufEmpresa, ufParte, RegrasPagamento::ComparaEstado::VazioMesmoEstado);
      cmbNatOperacao->setCurrentIndex(LocNO(cmbNatOperacao, outro));
    }
  }
  if (ucsCliFor->Tag() != QLatin1String("Display") && !docto.isEmpty()) focoAposParte();
}

Rt::Chave TelaTransferencia::chaveTela() const {
  return {intEmpresa, intEstab, qint64(vb::Val(tdbNPedido->valor())), tdbComplemento->text()};
}

void TelaTransferencia::naturezaTela(QString& codigo, QString& complemento) const {
  if (!ComboCodigo::Le(cmbNatOperacao->currentText(), codigo, complemento)) codigo = complemento = QString();
}

bool TelaTransferencia::MostraLinhas(const Rt::Chave& chave, bool comComplemento) {
  strSql = QStringLiteral("select * from") + NomeTabela("pedidos_itens") +
           QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ?");
  QVariantList v{int(chave.emp_codigo), int(chave.est_codigo), chave.ped_numero};
  if (comComplemento) {
    strSql += QStringLiteral(" and ped_compl = ?");
    v << chave.ped_compl;
  }
  strSql += QStringLiteral(" order by ped_compl, item_numero");
  if (!abretabela(rsLinhas_, strSql, cnnBanco, linhasExcluiveis_ ? 0 : 1, v)) return false;
  dblTotalTransf = Currency();
  for (; !rsLinhas_.Eof(); rsLinhas_.MoveNext()) {
    const QVariant s = rsLinhas_.value("item_subtotal");
    if (!s.isNull()) dblTotalTransf += Currency::parse(vb::Format(s, QStringLiteral("0.0000")));
  }
  if (rsLinhas_.RecordCount() > 0) rsLinhas_.MoveFirst();
  grdTransferencia->Vincula(&rsLinhas_);
  MostraTotal();
  return true;
}

void TelaTransferencia::MostraTotal() {
  lblTotal->setText(QStringLiteral("Total: ") + moeda_ + QStringLiteral(" ") +
                    vb::Format(QVariant(dblTotalTransf), QStringLiteral("###,###,##0.00")));
}

void TelaTransferencia::LimpaCabecalho() {
  ucsCliFor->Limpa();
  tdbNPedido->setTexto(QStringLiteral("0"));
  for (QLineEdit* c : {tdbVend, tdbCP, tdbDescricao}) c->clear();
  for (QComboBox* c : {cmbCondicoes, cmbNatOperacao, cmbVendedor}) c->setCurrentIndex(-1);
  dblTotalTransf = Currency();
  MostraTotal();
  MostraLinhas({intEmpresa, intEstab, 0, QString()}, false);
}

void TelaTransferencia::filtroProduto(QString& sql, QVariantList& valores, bool ambas) const {
  if (ambas || !codigoEntrada().isEmpty()) {
    sql += QStringLiteral(" and a.prod_codigo like ?");
    valores << QStringLiteral("%") + codigoEntrada() + QStringLiteral("%");
  }
  if (ambas || !tdbDescricao->text().isEmpty()) {
    sql += QStringLiteral(" and a.prod_descr_busca like ?");
    valores << QStringLiteral("%") + TextoBusca(tdbDescricao->text()) + QStringLiteral("%");
  }
}

bool TelaTransferencia::localizaProduto(const std::function<bool(db::Recordset&, bool)>& busca,
                                        const std::function<void(db::Recordset&)>& preenche, QWidget* focoUnico,
                                        bool soUnico) {
  if (codigoEntrada().isEmpty() && tdbDescricao->text().isEmpty()) return false;
  db::Recordset rs;
  if (!busca(rs, false)) return false;
  const int n = rs.RecordCount();
  if (n == 1) {
    preenche(rs);
    foco(focoUnico);
    return false;
  }
  if (n == 0) {
    mensagem(QStringLiteral("Não foi encontrado nenhum produto contendo essa descrição!"), "64", QStringLiteral("Pesquisa"));
    foco(tdbDescricao);
    return false;
  }
  blnBuscaDireta = true;
  objFormAtivo = this;
  if (QWidget* w = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) Formularios::MostraModal(w);
  objFormAtivo = this;
  if (busca(rs, true) && (soUnico ? rs.RecordCount() == 1 : !rs.Eof())) preenche(rs);
  return true;
}

bool TelaTransferencia::confere(std::initializer_list<Checagem> checagens) {
  for (const Checagem& c : checagens) {
    if (!c.status.isEmpty()) MensagemStatus(c.status);
    if (!c.falha || !c.falha()) continue;
    mensagem(c.texto, "16", QStringLiteral("Transferência"));
    if (c.campo) foco(c.campo);
    return false;
  }
  return true;
}

TelaTransferencia::Checagem TelaTransferencia::checaVendedor() const {
  return {QStringLiteral("Consistindo vendedor..."),
          [this] { return tdbVend->text().isEmpty() || cmbVendedor->currentIndex() < 0; },
          QStringLiteral("Você deve selecionar o vendedor!!!"), cmbVendedor};
}

TelaTransferencia::Checagem TelaTransferencia::checaNatureza() const {
  return {QStringLiteral("Consistindo Natureza de Operação..."), [this] { return cmbNatOperacao->currentIndex() < 0; },
          QStringLiteral("Você deve selecionar o Natureza de Operação!!!"), cmbNatOperacao};
}

TelaTransferencia::Checagem TelaTransferencia::checaCondicao() const {
  return {QStringLiteral("Consistindo Condição de Pagamento..."),
          [this] { return tdbCP->text().isEmpty() || cmbCondicoes->currentIndex() < 0; },
          QStringLiteral("Você deve selecionar o Condição de Pagamento!!!"), cmbCondicoes};
}

TelaTransferencia::Checagem TelaTransferencia::checaProduto(QWidget* codigo) const {
  return {QStringLiteral("Consistindo o Código e a Descrição do Produto..."),
          [this] { return codigoEntrada().isEmpty() || tdbDescricao->text().isEmpty(); },
          QStringLiteral("É Obrigatório preencher o código e a descrição do Produto!!!"), codigo};
}

TelaTransferencia::Checagem TelaTransferencia::checaCliente() const {
  return {QStringLiteral("Consistindo cliente..."), [this] { return ucsCliFor->Docto().isEmpty(); },
          QStringLiteral("Você deve informar o cliente."), nullptr};
}

void TelaTransferencia::Procurar() {
  const QString numero = tdbNPedido->valor().trimmed();
  if (numero.isEmpty()) {
    mensagem(QStringLiteral("Para fazer uma pesquisa é necessário ter pelo menos o Número do Pedido!!!"), "64",
             QStringLiteral("Pesquisa"));
    foco(tdbNPedido);
    return;
  }
  const qint64 n = qint64(vb::Val(numero));
  strSql = QStringLiteral("select * from") + NomeTabela("pedidos_itens") +
           QStringLiteral("where ped_numero = ? and emp_codigo = ? and est_codigo = ?");
  QVariantList v{n, int(intEmpresa), int(intEstab)};
  if (!codigoEntrada().trimmed().isEmpty()) {
    strSql += QStringLiteral(" and prod_codigo = ?");
    v << codigoEntrada();
  }
  if (!tdbDescricao->text().trimmed().isEmpty()) {
    strSql += QStringLiteral(" and item_descr = ?");
    v << tdbDescricao->text();
  }
  if (!precoEntrada().trimmed().isEmpty()) {
    const auto preco = Currency::tryParse(precoEntrada());
    strSql += QStringLiteral(" and pre_valor = ?");
    v << (preco ? QVariant(*preco) : QVariant(precoEntrada()));
  }
  strSql += QStringLiteral(" order by ped_compl, item_numero");
  if (!abretabela(adoRSTransf, strSql, cnnBanco, 1, v)) return;
  if (adoRSTransf.Eof()) {
    mensagem(QStringLiteral("Não foi encontrado nenhum registro com estas informações!"), "64", QString());
    return;
  }
  dblTotalTransf = Currency();
  for (; !adoRSTransf.Eof(); adoRSTransf.MoveNext()) {
    const QVariant s = adoRSTransf.value("item_subtotal");
    if (!s.isNull()) dblTotalTransf += Currency::parse(vb::Format(s, QStringLiteral("0.0000")));
  }
  adoRSTransf.MoveFirst();
  grdTransferencia->Vincula(&adoRSTransf);
  MostraTotal();

  db::Recordset cab;
  strSql = QStringLiteral("select * from") + NomeTabela("pedidos") +
           QStringLiteral("where ped_numero = ? and emp_codigo = ? and est_codigo = ?");
  if (!abretabela(cab, strSql, cnnBanco, 1, {n, int(intEmpresa), int(intEstab)}) || cab.Eof()) return;
  tdbVend->setText(NuloTexto(cab.value("col_codigo")));
  cmbVendedor->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbVendedor, int(vb::Val(tdbVend->text()))));
  tdbCP->setText(NuloTexto(cab.value("cpr_num")));
  cmbNatOperacao->setCurrentIndex(
      LocNO(cmbNatOperacao, false, NuloTexto(cab.value("ped_natoper")).trimmed(), NuloTexto(cab.value("ped_nocomp")).trimmed()));
  cmbCondicoes->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbCondicoes, int(vb::Val(tdbCP->text()))));

  db::Recordset parte;
  strSql = QStringLiteral("select * from") + NomeTabela("clifor") + QStringLiteral("where cf_docto = ?");
  if (!abretabela(parte, strSql, cnnBanco, 1, {cab.value("cf_docto")})) return;
  if (!parte.Eof()) {
    // Showing a stored party is no choice: the header's seller, condition and nature stay.
    const QSignalBlocker b(ucsCliFor);
    ucsCliFor->setBairro(NuloTexto(parte.value("cf_bairro")));
    ucsCliFor->setCidade(NuloTexto(parte.value("cf_cidade")));
    ucsCliFor->setEndereco(NuloTexto(parte.value("cf_ender")));
    ucsCliFor->setFone(NuloTexto(parte.value("cf_fone")));
    ucsCliFor->setUF(NuloTexto(parte.value("cf_uf")));
    ucsCliFor->setDocto(NuloTexto(parte.value("cf_docto")));
  }
}
