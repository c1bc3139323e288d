#include "reports/manutencao/JanelasManutencao.h"

#include "reports/ListaVendedores.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "platform/db/Recordset.h"
#include "platform/ui/App.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/KitJanela.h"
#include "reports/manutencao/acrRelManut.h"
#include "reports/manutencao/frmVenComandasAbertas.h"
#include "reports/sales/JanelasVendas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

QRadioButton* opcaoManut(QWidget* pai, QHBoxLayout* l, const char* nome, const QString& texto) {
  auto* r = widgets::Opcao(nome, texto, pai);
  l->addWidget(r);
  return r;
}

// The condition of a column within the period of the window's boxes.
QString periodoManut(const QString& coluna) { return coluna + " between ? and ?"; }
// Its values, the days of the boxes.
QVariantList diasManut(const JanelaRelatorio& j) {
  return {DataValor(j.tdbPeriodoIni->text()), DataValor(j.tdbPeriodoFin->text())};
}

}  // namespace

// ================================================================ adjustments

JanelaManutencao::JanelaManutencao(const QString& nome, bool vendedor)
    : JanelaRelatorio({nome, QStringLiteral("Relatório de Manutenção"), {{"optSintetico", "1"}, {"optAnalitico", "0"}},
                       false, true, QStringLiteral("Relatório de Manutenção por Período")}) {
  auto* f = new QGroupBox(QStringLiteral("Tipo"), this);
  f->setObjectName(QStringLiteral("Frame2"));
  auto* l = new QHBoxLayout(f);
  optSintetico = opcaoManut(f, l, "optSintetico", QStringLiteral("Sintético"));
  optAnalitico = opcaoManut(f, l, "optAnalitico", QStringLiteral("Analítico"));
  optSintetico->setChecked(true);
  corpo->addWidget(f);
  if (vendedor) {
    fraVendedor = new QGroupBox(QStringLiteral("Vendedor"), this);
    fraVendedor->setObjectName(QStringLiteral("fraVendedor"));
    auto* lv = new QHBoxLayout(fraVendedor);
    cmbVendedor = new QComboBox(fraVendedor);
    cmbVendedor->setObjectName(QStringLiteral("cmbVendedor"));
    cmbVendedor->setToolTip(QStringLiteral("selecione um vendedor ou todos"));
    lv->addWidget(cmbVendedor);
    corpo->addWidget(fraVendedor);
  }
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
}

bool JanelaManutencao::PreencheListas() { return !cmbVendedor || RelatoriosVendas::PreencheVendedores(*cmbVendedor); }

bool JanelaManutencao::Consiste() {
  if (optSintetico->isChecked() || optAnalitico->isChecked()) return true;
  strMensagem = QStringLiteral("Escolha uma opção!");
  strBotoes = QStringLiteral("64");
  strTitulo = ui::App::EXEName();
  Mensagem();
  optSintetico->setFocus();
  return false;
}

QString JanelaManutencao::Consulta(QVariantList& valores) const {
  valores = QVariantList{int(intEmpresa), int(intEstab)} + diasManut(*this);
  const bool vendedor = porVendedor();
  const int indice = vendedor ? cmbVendedor->currentIndex() : -1;
  const bool umVendedor = indice > 0;
  if (umVendedor) valores << cmbVendedor->itemData(indice);
  if (optSintetico->isChecked()) {
    if (!vendedor)
      return "select a.man_data, a.man_codigo, b.man_descricao, sum(a.man_valor) as total from" +
             NomeTabela("pedidos_manut") + "a," + NomeTabela("tipo_manutencao") +
             "b where a.emp_codigo = ? and a.est_codigo = ? and " + periodoManut("a.man_data") +
             " and a.man_codigo = b.man_codigo group by a.man_data, a.man_codigo, b.man_descricao"
             " order by a.man_data, b.man_descricao";
    return "select a.man_data, a.man_codigo, b.man_descricao, c.col_codigo, d.col_nome, sum(a.man_valor) as total from" +
           NomeTabela("pedidos_manut") + "a," + NomeTabela("tipo_manutencao") + "b," + NomeTabela("pedidos") + "c," +
           NomeTabela("colaboradores") + "d where a.emp_codigo = ? and a.est_codigo = ? and " +
           periodoManut("a.man_data") +
           " and a.man_codigo = b.man_codigo and a.emp_codigo = c.emp_codigo and a.est_codigo = c.est_codigo"
           " and a.ped_numero = c.ped_numero and a.ped_compl = c.ped_compl and c.emp_codigo = d.emp_codigo"
           " and c.col_codigo = d.col_codigo" +
           (umVendedor ? QStringLiteral(" and c.col_codigo = ?") : QString()) +
           " group by a.man_data, a.man_codigo, b.man_descricao, c.col_codigo, d.col_nome order by 4, 1, 3";
  }
  return "select a.*, b.prod_codigo, b.man_peso, b.man_qtde, b.man_valunit, b.man_total, c.man_descricao, e.cf_codigo,"
         " d.ped_emissao, " +
         QString(vendedor ? "d.col_codigo, " : "") + "e.cf_nome, f.prod_descr, " + (vendedor ? "g.col_nome, " : "") +
         "d.ped_nf from" + NomeTabela("pedidos_manut") + "a," + NomeTabela("pedidos_manut_itens") + "b," +
         NomeTabela("tipo_manutencao") + "c," + NomeTabela("pedidos") + "d," + NomeTabela("clifor") + "e," +
         NomeTabela("produtos") + "f" + (vendedor ? "," + NomeTabela("colaboradores") + "g" : QString()) +
         " where a.emp_codigo = ? and a.est_codigo = ? and " + periodoManut("a.man_data") +
         " and a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero"
         " and a.ped_compl = b.ped_compl and a.man_codigo = c.man_codigo and a.emp_codigo = d.emp_codigo"
         " and a.est_codigo = d.est_codigo and a.ped_numero = d.ped_numero and a.ped_compl = d.ped_compl"
         " and d.cf_docto = e.cf_docto and b.prod_codigo = f.prod_codigo" +
         (vendedor ? QStringLiteral(" and d.emp_codigo = g.emp_codigo and d.col_codigo = g.col_codigo") : QString()) +
         (umVendedor ? QStringLiteral(" and d.col_codigo = ?") : QString()) + " order by " +
         (vendedor ? QStringLiteral("d.col_codigo, ") : QString()) + "a.man_data, a.ped_numero, a.ped_compl";
}

void JanelaManutencao::Executa() {
  QVariantList valores;
  strSql = Consulta(valores);
  if (!AbreConsulta(valores)) return;
  const bool sint = optSintetico->isChecked();
  acrRelManut& d = porVendedor() ? (sint ? static_cast<acrRelManut&>(acrRelManutVendSint::instancia())
                                         : acrRelManutVendAnal::instancia())
                                 : (sint ? static_cast<acrRelManut&>(acrRelManutSint::instancia())
                                         : acrRelManutAnal::instancia());
  Mostra(d, static_cast<const relatorios::JanelaPeriodo*>(this));
}

frmvenRelManutVend::frmvenRelManutVend() : JanelaManutencao(QStringLiteral("frmvenRelManutVend"), true) { Carrega(); }
frmvenRelManut::frmvenRelManut() : JanelaManutencao(QStringLiteral("frmvenRelManut"), false) { Carrega(); }

// ================================================================ cancelled documents

JanelaCancelados::JanelaCancelados(const relatorios::Cancelados& d)
    : JanelaRelatorio({QString::fromLatin1(d.janela), QString::fromUtf8(d.caption), {}, false, true}), d_(d) {
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
}

QString JanelaCancelados::Consulta(QVariantList& valores) const {
  valores = QVariantList{int(intEmpresa), int(intEstab)} + diasManut(*this);
  const QString data = QStringLiteral("a.") + QString::fromLatin1(d_.colunaData);
  return "select " + data + ", a.ped_total as total, " + (d_.motivo ? QStringLiteral("a.nfc_motivo, ") : QString()) +
         "a." + QString::fromLatin1(d_.colunaNumero) +
         ", a.cf_docto, b.cf_nome, b.cf_codigo, c.cpr_descricao, d.no_descr from" + NomeTabela(d_.tabela) + "a," +
         NomeTabela("clifor") + "b," + NomeTabela("cond_pagto") + "c," + NomeTabela("nat_operacao") +
         "d where a.cf_docto = b.cf_docto and a.emp_codigo = c.emp_codigo and a.cpr_num = c.cpr_num"
         " and a.emp_codigo = d.emp_codigo and a.ped_natoper = d.no_codigo and a.ped_nocomp = d.no_comp"
         " and a.emp_codigo = ? and a.est_codigo = ? and " +
         periodoManut(data) + QString::fromLatin1(d_.condicao) + " order by " + QString::fromLatin1(d_.ordem);
}

void JanelaCancelados::Executa() {
  QVariantList valores;
  strSql = Consulta(valores);
  if (!AbreConsulta(valores)) return;
  desenho_ = std::make_unique<acrCancelados>(d_);
  Mostra(*desenho_, static_cast<const relatorios::JanelaPeriodo*>(this));
}

frmvenRelNFCancel::frmvenRelNFCancel() : JanelaCancelados(relatorios::kNotasCanceladas) { Carrega(); }
frmvenRelPedidoCancel::frmvenRelPedidoCancel() : JanelaCancelados(relatorios::kPedidosCancelados) { Carrega(); }

// ================================================================ deliveries

frmvenRelEntrega::frmvenRelEntrega()
    : JanelaRelatorio({QStringLiteral("frmvenRelEntrega"), QStringLiteral("Relatório de Entregas - frmvenRelEntrega"), {},
                       false, false, QStringLiteral("Relatório de Entregas")}) {
  if (auto* l = fraPeriodo->findChild<QLabel*>(QStringLiteral("Label1"))) l->setText(QStringLiteral("Inicial : "));
  if (auto* l = fraPeriodo->findChild<QLabel*>(QStringLiteral("Label2"))) l->setText(QStringLiteral("Final : "));
  auto* linha = new QHBoxLayout;
  LBL_Entregador = new QLabel(QStringLiteral("Entregador : "), this);
  LBL_Entregador->setObjectName(QStringLiteral("LBL_Entregador"));
  cmbEntregador = new QComboBox(this);
  cmbEntregador->setObjectName(QStringLiteral("cmbEntregador"));
  cmbEntregador->setEditable(true);
  cmbEntregador->setInsertPolicy(QComboBox::NoInsert);
  linha->addWidget(LBL_Entregador);
  linha->addWidget(cmbEntregador, 1);
  corpo->addLayout(linha);
  frmOrdem = new QGroupBox(QStringLiteral("Ordenar Por:"), this);
  frmOrdem->setObjectName(QStringLiteral("frmOrdem"));
  auto* lo = new QHBoxLayout(frmOrdem);
  chk_Data = new QCheckBox(QStringLiteral("Ordenar por Data"), frmOrdem);
  chk_Data->setObjectName(QStringLiteral("chk_Data"));
  chk_Nome = new QCheckBox(QStringLiteral("Ordenar por Nome"), frmOrdem);
  chk_Nome->setObjectName(QStringLiteral("chk_Nome"));
  lo->addWidget(chk_Data);
  lo->addWidget(chk_Nome);
  corpo->addWidget(frmOrdem);
  BTN_Continuar = cmdImprime;
  BTN_Continuar->setObjectName(QStringLiteral("BTN_Continuar"));
  BTN_Continuar->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  recusada_ = !Carga();
}

// The load without the toolbar refresh on activation: the band, the centring, the couriers.
bool frmvenRelEntrega::Carga() {
  objFormAtivo = this;
  Janelas::IncluiJanela(this);
  Janelas::AjustaTela(this);
  cmbEntregador->installEventFilter(this);
  MensagemStatus(QStringLiteral("Preenchendo Entregador.."));
  strSql = "select col_codigo, col_nome from" + NomeTabela("colaboradores") +
           "where emp_codigo = ? and col_status = ? and col_desabilitado = ? order by col_nome";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa), QStringLiteral("T"), QStringLiteral("N")})) return true;
  if (adoRSAux.Eof()) {
    adoRSAux.Close();
    strMensagem = QStringLiteral("Não há nenhum Entregador cadastrado para essa empresa!");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Entregas");
    Mensagem();
    return false;
  }
  cmbEntregador->clear();
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
    cmbEntregador->addItem(NuloTexto(adoRSAux.value("col_nome")), adoRSAux.value("col_codigo").toInt());
  adoRSAux.Close();
  cmbEntregador->setCurrentIndex(-1);
  cmbEntregador->setEditText(QString());
  return true;
}

int frmvenRelEntrega::Entregador() const {
  const QString t = cmbEntregador->currentText();
  if (t.isEmpty()) return 0;
  const int i = cmbEntregador->findText(t);
  return i < 0 ? -1 : cmbEntregador->itemData(i).toInt();
}

bool frmvenRelEntrega::Consiste() {
  if (Entregador() >= 0) return true;
  cmbEntregador->setFocus();
  MensagemStatus(QString());
  return false;
}

QString frmvenRelEntrega::Consulta(QVariantList& valores) const {
  const int entregador = Entregador();
  // The kind of a delivery: the lines of the delivered order, in the delivery's company and
  // establishment, with one of the codes.
  auto tipo = [](const QString& codigos, bool tem) {
    return QStringLiteral(" and ") + (tem ? "" : "not ") + "exists (select 1 from" + NomeTabela("pedidos_itens") +
           "i where i.emp_codigo = ent.emp_codigo and i.est_codigo = ent.est_codigo and i.ped_numero = ent.ped_numero"
           " and i.ped_compl = ent.ped_compl and i.prod_codigo in (" + codigos + "))";
  };
  struct Parte {
    QString entregador;
    QString tipo;
    QVariantList codigos;
  };
  const QList<Parte> partes{{QStringLiteral("col.col_nome"), tipo("?, ?, ?", false), {"9005", "9006", "9007"}},
                            {QStringLiteral("?"), tipo("?", true), {"9005"}},
                            {QStringLiteral("?"), tipo("?", true), {"9006"}},
                            {QStringLiteral("?"), tipo("?", true), {"9007"}}};
  const QStringList textos{QString(), QStringLiteral("TRANSFERÊNCIA"), QStringLiteral("COMPRA FORA"),
                           QStringLiteral("DOAÇÃO")};
  // The delivery fee charged on the order (a line of its number, whatever its complement) read
  // with each delivery.
  const QString taxa = "(select t.item_total from" + NomeTabela("pedidos_itens") +
                       "t where t.emp_codigo = ent.emp_codigo and t.est_codigo = ent.est_codigo and "
                       "t.ped_numero = ent.ped_numero and t.prod_codigo = ? limit 1) as ent_taxa";
  QStringList sql;
  valores.clear();
  for (int p = 0; p < partes.size(); ++p) {
    const Parte& parte = partes[p];
    if (p > 0) valores << textos[p];
    valores << QStringLiteral("9004");
    // A text literal's type is fixed for the union (PostgreSQL types a bare marker as unknown).
    const QString courier = p == 0 ? parte.entregador : QStringLiteral("cast(? as varchar(60))");
    sql << "select ent.ent_data, " + courier + " as col_nome, ent.ent_romaneio, ent.ped_numero, ped.ped_total, " + taxa +
               " from" +
               NomeTabela("entregas") + "ent," + NomeTabela("pedidos") + "ped," + NomeTabela("colaboradores") +
               "col where ent.emp_codigo = ? and ent.est_codigo = ? and " + periodoManut("ent.ent_data") +
               " and ent.emp_codigo = ped.emp_codigo and ent.est_codigo = ped.est_codigo"
               " and ent.ped_numero = ped.ped_numero and ent.ped_compl = ped.ped_compl" +
               parte.tipo +
               " and ent.emp_codigo = col.emp_codigo and ent.col_codigo = col.col_codigo and col.col_status = 'T'" +
               (entregador > 0 ? QStringLiteral(" and col.col_codigo = ?") : QString());
    valores << int(intEmpresa) << int(intEstab) << diasManut(*this) << parte.codigos;
    if (entregador > 0) valores << entregador;
  }
  return sql.join(QStringLiteral(" union all "));
}

void frmvenRelEntrega::Executa() {
  QVariantList valores;
  strSql = Consulta(valores);
  if (!AbreConsulta(valores)) return;
  desenho_ = std::make_unique<acrvenEntregas>();
  Mostra(*desenho_, static_cast<const relatorios::JanelaPeriodo*>(this));
}

bool frmvenRelEntrega::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    objFormAtivo = this;
    tdbPeriodoIni->setFocus();
  }
  return JanelaRelatorio::event(e);
}

bool frmvenRelEntrega::eventFilter(QObject* o, QEvent* e) {
  // The family's list rule: a text that matches no courier cannot leave the box.
  if (o == cmbEntregador && e->type() == QEvent::FocusOut && Entregador() < 0) {
    cmbEntregador->setFocus();
    return true;
  }
  return JanelaRelatorio::eventFilter(o, e);
}

void frmvenRelEntrega::closeEvent(QCloseEvent* e) {
  Janelas::RetiraJanela(this);
  if (objFormAtivo == this) objFormAtivo = nullptr;
  JanelaRelatorio::closeEvent(e);
}

// ================================================================ open order slips

frmVenRelComandaAberta::frmVenRelComandaAberta()
    : JanelaRelatorio({QStringLiteral("frmVenRelComandaAberta"), QStringLiteral("Comandas em Aberto"), {}, false, false,
                       QStringLiteral("Comandas em aberto"), Verificacao::Produtos, false, false, {},
                       QStringLiteral("Informe a data Inicial.")}) {
  if (auto* l = fraPeriodo->findChild<QLabel*>(QStringLiteral("Label1"))) l->setText(QStringLiteral("Inicial:"));
  if (auto* l = fraPeriodo->findChild<QLabel*>(QStringLiteral("Label2"))) l->setText(QStringLiteral("Final:"));
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  Carrega();
}

QString frmVenRelComandaAberta::Consulta(QVariantList& valores) const {
  valores = diasManut(*this) + QVariantList{int(intEmpresa), int(intEstab)};
  return "select a.ped_auxiliar, a.ped_data, a.col_codigo, b.col_nome, c.prod_codigo, c.item_descr, c.item_total from" +
         NomeTabela("pedidos") + "a," + NomeTabela("colaboradores") + "b," + NomeTabela("pedidos_itens") + "c where " +
         periodoManut("a.ped_data") +
         " and a.emp_codigo = ? and a.est_codigo = ? and a.ped_status = 0 and a.ped_auxiliar > 0"
         " and a.emp_codigo = b.emp_codigo and a.col_codigo = b.col_codigo and a.emp_codigo = c.emp_codigo"
         " and a.est_codigo = c.est_codigo and a.ped_numero = c.ped_numero and a.ped_compl = c.ped_compl"
         " order by a.ped_data, a.ped_auxiliar";
}

void frmVenRelComandaAberta::Executa() {
  QVariantList valores;
  strSql = Consulta(valores);
  if (!AbreConsulta(valores)) return;
  desenho_ = std::make_unique<acrRelComandaAberta>();
  Mostra(*desenho_);
}

// ================================================================ registration

namespace RelatoriosManutencao {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvenRelManutVend"), &Formularios::CriaSeAceita<frmvenRelManutVend>);
  Formularios::Registra(QStringLiteral("frmvenRelManut"), &Formularios::CriaSeAceita<frmvenRelManut>);
  Formularios::Registra(QStringLiteral("frmvenRelNFCancel"), &Formularios::CriaSeAceita<frmvenRelNFCancel>);
  Formularios::Registra(QStringLiteral("frmvenRelPedidoCancel"), &Formularios::CriaSeAceita<frmvenRelPedidoCancel>);
  Formularios::Registra(QStringLiteral("frmvenRelEntrega"), &Formularios::CriaSeAceita<frmvenRelEntrega>);
  Formularios::Registra(QStringLiteral("frmVenRelComandaAberta"), &Formularios::CriaSeAceita<frmVenRelComandaAberta>);
  Formularios::Registra(QStringLiteral("frmVenComandasAbertas"), [] { return static_cast<QWidget*>(new frmVenComandasAbertas); });
}

}  // namespace RelatoriosManutencao
