#include "authorisers/farmaciapopular/JanelasFPopular.h"

#include "authorisers/FarmaciaPopular.h"
#include "authorisers/farmaciapopular/FPopular.h"
#include "common/TrabalhoSessao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ListGrid.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace FuncoesDiv;
namespace fpj = FarmaciaPopular;

namespace {

void avisoJFP(const QString& texto, const QString& estilo, const QString& titulo) {
  strMensagem = texto;
  strBotoes = estilo;
  strTitulo = titulo;
  Mensagem();
}

// The key of a key press; 0 for any other event.
int teclaJFP(const QEvent* e) { return e->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(e)->key() : 0; }

// A query window leaves the open windows and the active-window slot as it closes.
void fechaConsultaJFP(QDialog* janela, int r) {
  Janelas::RetiraJanela(janela);
  objFormAtivo = nullptr;
  janela->QDialog::done(r);
}

QString moedaJFP() {
  const QString m = LeParametro(3, QStringLiteral("11"), false, QString());
  return m.isEmpty() ? QStringLiteral("R$") : m;
}

QString valorJFP(vb::Currency v) { return vb::Format(QVariant(v), QStringLiteral("###,###,##0.00")); }

QLineEdit* campoJFP(QWidget* pai, const char* nome, int max = 0, const char* digitos = nullptr) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (max > 0) e->setMaxLength(max);
  if (digitos) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(digitos)), e));
  return e;
}

QPushButton* botaoJFP(QWidget* pai, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  return b;
}

QLabel* rotuloJFP(QWidget* pai, const char* nome, const QString& texto) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QString::fromLatin1(nome));
  return l;
}

widgets::ListGrid* gradeJFP(QWidget* pai, const char* nome, std::initializer_list<std::pair<const char*, const char*>> colunas) {
  auto* g = new widgets::ListGrid(pai);
  g->setObjectName(QString::fromLatin1(nome));
  widgets::LayoutGrade l;
  for (const auto& [campo, titulo] : colunas) {
    widgets::ColunaGrade c;
    c.campo = QString::fromLatin1(campo);
    c.titulo = QString::fromUtf8(titulo);
    c.largura = c.campo.contains(QLatin1String("descr")) ? 260 : 110;
    l.colunas << c;
  }
  g->setLayoutGrade(l);
  g->setMantemColunas(true);
  return g;
}

bool enterJFP(int k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

}  // namespace

// ============================================================ authorised medicines

bool frmFarmaciaPopularMedicamentosAutorizados::escolha = false;

frmFarmaciaPopularMedicamentosAutorizados::frmFarmaciaPopularMedicamentosAutorizados(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmFarmaciaPopularMedicamentosAutorizados"));
  setWindowTitle(QStringLiteral("Medicamentos Autorizados e não Autorizados pela Farmácia Popular"));
  grdAutorizado = gradeJFP(this, "grdAutorizado",
                           {{"prod_codigo", "Código"}, {"descricao", "Descrição"}, {"qtd_autorizada", "Qtd. Autorizada"},
                            {"valor_parc_aut_gov", "Vl. Governo"}, {"valor_parc_paciente", "Vl. Paciente"},
                            {"descricao_ret_med", "Retorno"}});
  grdAutorizado->setOrdenaPorTitulo(true);
  lblTotal = rotuloJFP(this, "lblTotal", QStringLiteral("Vl. c\\ Desconto: R$ 0,00"));
  Label1 = rotuloJFP(this, "Label1", QStringLiteral("Verifique atentamente se TODOS os MEDICAMENTOS e suas respectivas QUANTIDADES foram autorizados."));
  tdbSair = botaoJFP(this, "tdbSair", "Confirmar <F3>");
  BTN_Descartar = botaoJFP(this, "BTN_Descartar", "Descartar <F12>");
  auto* v = new QVBoxLayout(this);
  v->addWidget(Label1);
  v->addWidget(grdAutorizado);
  auto* h = new QHBoxLayout;
  h->addWidget(lblTotal);
  h->addStretch();
  h->addWidget(tdbSair);
  h->addWidget(BTN_Descartar);
  v->addLayout(h);
  resize(760, 360);
  connect(tdbSair, &QPushButton::clicked, this, &frmFarmaciaPopularMedicamentosAutorizados::tdbSair_Click);
  connect(BTN_Descartar, &QPushButton::clicked, this, &frmFarmaciaPopularMedicamentosAutorizados::BTN_Descartar_Click);
  grdAutorizado->installEventFilter(this);
  installEventFilter(this);
  Janelas::AjustaTela(this);
  Recarrega();
  totaliza(QStringLiteral("Vl. c\\ Desconto : "), true);
}

void frmFarmaciaPopularMedicamentosAutorizados::Recarrega() {
  // The quantity is kept as its text ("2,5"): read as a number, so that its column sorts by value.
  const QString sql = QStringLiteral("select id, prod_codigo, descricao, "
                                     "cast(nullif(replace(trim(qtd_autorizada), ',', '.'), '') as double precision) as qtd_autorizada, "
                                     "valor_parc_aut_gov, valor_parc_paciente, descricao_ret_med, cod_ret_med from ") +
                      NomeTabela(QStringLiteral("spool_farmaciapopularconfirma")) + QStringLiteral(" where estacao = ? order by id");
  if (abretabela(rs_, sql, cnnBanco, 1, {TrabalhoSessao::Chave(QStringLiteral("spool_farmaciapopularpre"))})) grdAutorizado->Vincula(&rs_);
}

void frmFarmaciaPopularMedicamentosAutorizados::totaliza(const QString& prefixo, bool soPositivos) {
  const auto linhas = fpj::LinhasConfirmadas();
  if (!linhas) return;
  vb::Currency soma;
  for (const auto& l : *linhas)
    if (!soPositivos || l.paciente.sign() > 0) soma += l.paciente;
  lblTotal->setText(prefixo + moedaJFP() + QStringLiteral(" ") + valorJFP(soma));
}

void frmFarmaciaPopularMedicamentosAutorizados::ExcluiLinha() {
  if (!rs_.isOpen() || rs_.Bof() || rs_.Eof() || grdAutorizado->Row() < 1) return;
  if (!fpj::ApagaLinhaConfirmada(rs_.value(QStringLiteral("id")).toLongLong())) return;
  totaliza(QStringLiteral("Total: "), false);
  Recarrega();
}

void frmFarmaciaPopularMedicamentosAutorizados::tdbSair_Click() {
  escolha = true;
  accept();
}

void frmFarmaciaPopularMedicamentosAutorizados::BTN_Descartar_Click() {
  escolha = false;
  reject();
}

void frmFarmaciaPopularMedicamentosAutorizados::done(int r) {
  if (!fechado_) {
    fechado_ = true;
    grdAutorizado->Vincula(nullptr);
    rs_.Close();
    fpj::FechaRevisao(escolha);
    objFormAtivo = nullptr;
  }
  QDialog::done(r);
}

bool frmFarmaciaPopularMedicamentosAutorizados::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_F3) return tdbSair_Click(), true;
    if (k == Qt::Key_F12) return BTN_Descartar_Click(), true;
    if (k == Qt::Key_Escape) return true;  // no Esc key
    if (k == Qt::Key_Delete && o == grdAutorizado) return ExcluiLinha(), true;
  }
  return QDialog::eventFilter(o, e);
}

// ============================================================ physician search

frmFarmarciaPopularConsMedico::frmFarmarciaPopularConsMedico(AlvoPrescritor* alvo, QWidget* pai) : QDialog(pai), alvo_(alvo) {
  setObjectName(QStringLiteral("frmFarmarciaPopularConsMedico"));
  setWindowTitle(QStringLiteral("Consulta Médico"));
  tdbCRM = campoJFP(this, "tdbCRM", 6, "\\d*");
  tdbNomeMedico = campoJFP(this, "tdbNomeMedico");
  grdMedico = gradeJFP(this, "grdMedico", {{"med_crm", "CRM"}, {"med_nome", "NOME"}, {"med_cidade", "CIDADE"}, {"med_uf", "UF"}});
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("CRM :"), this), 0, 0);
  g->addWidget(tdbCRM, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Nome :"), this), 0, 2);
  g->addWidget(tdbNomeMedico, 0, 3);
  g->addWidget(grdMedico, 1, 0, 1, 4);
  resize(640, 360);
  Janelas::AjustaTela(this);
  connect(grdMedico, &QAbstractItemView::clicked, this, [this] { grdMedico_Click(); });
  installEventFilter(this);
  if (alvo_ && (!alvo_->crmPrescritor().isEmpty() || !alvo_->nomePrescritor().isEmpty())) {
    alvo_->defineNomePrescritor(alvo_->nomePrescritor().toUpper());
    lista(alvo_->crmPrescritor(), alvo_->nomePrescritor());
  }
  connect(tdbCRM, &QLineEdit::textChanged, this, &frmFarmarciaPopularConsMedico::Procura);
  connect(tdbNomeMedico, &QLineEdit::textChanged, this, &frmFarmarciaPopularConsMedico::Procura);
}

void frmFarmarciaPopularConsMedico::lista(const QString& crm, const QString& nome) {
  QString sql = QStringLiteral("select med_crm, med_nome, med_cidade, med_uf from ") + NomeTabela(QStringLiteral("medicos"));
  QStringList cond;
  QVariantList p;
  if (!crm.isEmpty()) cond << QStringLiteral("med_crm like ?"), p << QStringLiteral("%") + crm + QStringLiteral("%");
  if (!nome.isEmpty()) cond << TextoBuscaSQL(QStringLiteral("med_nome")) + QStringLiteral(" like ?"), p << PadraoBusca(nome);
  if (!cond.isEmpty()) sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" and "));
  sql += QStringLiteral(" order by med_nome");
  grdMedico->Vincula(nullptr);
  if (abretabela(rs_, sql, cnnBanco, 1, p)) grdMedico->Vincula(&rs_);
}

void frmFarmarciaPopularConsMedico::Procura() { lista(tdbCRM->text(), tdbNomeMedico->text()); }

void frmFarmarciaPopularConsMedico::grdMedico_Click() {
  if (!rs_.isOpen() || rs_.Bof() || rs_.Eof() || grdMedico->Row() < 1) return;
  if (alvo_)
    alvo_->definePrescritor(NuloTexto(rs_.value(0)), NuloTexto(rs_.value(1)), NuloTexto(rs_.value(3)));
  accept();
}

bool frmFarmarciaPopularConsMedico::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) return reject(), true;
  return QDialog::eventFilter(o, e);
}

// ============================================================ confirmed authorisation query

frmFarmaciaPopularConsDataSus::frmFarmaciaPopularConsDataSus(AlvoDataSus* alvo, QWidget* pai) : QDialog(pai), alvo_(alvo) {
  setObjectName(QStringLiteral("frmFarmaciaPopularConsDataSus"));
  setWindowTitle(QStringLiteral("Consulta Código Gerado pelo DataSus - frmFarmaciaPopularConsDataSus"));
  tdbNPedido = campoJFP(this, "tdbNPedido", 6, "\\d*");
  tdbData = campoJFP(this, "tdbData");
  tdbData->setInputMask(QStringLiteral("99/99/9999;_"));
  BTN_Filtrar = botaoJFP(this, "BTN_Filtrar", "Filtrar <F7>");
  grdConsEstorno = gradeJFP(this, "grdConsEstorno", {{"npedido", "Nº. Pedido"}, {"prod_codigo", "Código"}, {"descricao", "Descrição"},
                                                     {"datasus", "Cod. DataSus"}, {"data", "Data"}, {"qtd", "Qtd."}});
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Nº. Pedido :"), this), 0, 0);
  g->addWidget(tdbNPedido, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Data Venda:"), this), 0, 2);
  g->addWidget(tdbData, 0, 3);
  g->addWidget(BTN_Filtrar, 0, 4);
  g->addWidget(grdConsEstorno, 1, 0, 1, 5);
  resize(760, 380);
  connect(BTN_Filtrar, &QPushButton::clicked, this, &frmFarmaciaPopularConsDataSus::Procurar);
  connect(grdConsEstorno, &QAbstractItemView::clicked, this, [this] { grdConsEstorno_Click(); });
  installEventFilter(this);
  Janelas::AjustaTela(this);
  Janelas::IncluiJanela(this);
  const QDateTime hoje(ui::clock().now().date(), QTime(0, 0));
  if (abretabela(rs_, QStringLiteral("select npedido, prod_codigo, descricao, datasus, data, qtd from ") +
                          NomeTabela(QStringLiteral("spool_farmaciapopularestorno")) + QStringLiteral(" where data = ? Order By NPedido"),
                 cnnBanco, 1, {hoje}))
    grdConsEstorno->Vincula(&rs_);
  tdbNPedido->setFocus();
}

void frmFarmaciaPopularConsDataSus::Procurar() {
  QString sql = QStringLiteral("select npedido, prod_codigo, descricao, datasus, data, qtd from ") +
                NomeTabela(QStringLiteral("spool_farmaciapopularestorno"));
  QStringList cond;
  QVariantList p;
  const QString pedido = tdbNPedido->text().trimmed();
  const QDate data = QDate::fromString(tdbData->text(), QStringLiteral("dd/MM/yyyy"));
  if (!pedido.isEmpty()) cond << QStringLiteral("npedido = ?"), p << ZerosEsquerdaTexto(pedido, 6);
  if (data.isValid()) cond << QStringLiteral("data = ?"), p << QDateTime(data, QTime(0, 0));
  if (cond.isEmpty()) cond << QStringLiteral("data = ?"), p << QDateTime(ui::clock().now().date(), QTime(0, 0));
  sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" and "));
  grdConsEstorno->Vincula(nullptr);
  if (abretabela(rs_, sql, cnnBanco, 1, p)) grdConsEstorno->Vincula(&rs_);
}

void frmFarmaciaPopularConsDataSus::Limpa() {
  tdbData->clear();
  tdbNPedido->clear();
  tdbNPedido->setFocus();
  const QString sql = QStringLiteral("select npedido, prod_codigo, descricao, datasus, data, qtd from ") +
                      NomeTabela(QStringLiteral("spool_farmaciapopularestorno")) + QStringLiteral(" where data = ?");
  const QVariantList p{QDateTime(ui::clock().now().date(), QTime(0, 0))};
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, p) || rs.RecordCount() == 0) return;
  grdConsEstorno->Vincula(nullptr);
  if (abretabela(rs_, sql, cnnBanco, 1, p)) grdConsEstorno->Vincula(&rs_);
}

void frmFarmaciaPopularConsDataSus::grdConsEstorno_Click() {
  if (!rs_.isOpen() || rs_.Bof() || rs_.Eof() || grdConsEstorno->Row() < 1) return;
  if (alvo_) alvo_->defineDataSus(NuloTexto(rs_.value(3)));
  accept();
}

void frmFarmaciaPopularConsDataSus::done(int r) { fechaConsultaJFP(this, r); }

bool frmFarmaciaPopularConsDataSus::eventFilter(QObject* o, QEvent* e) {
  if (const int k = teclaJFP(e)) {
    if (k == Qt::Key_F7) return Procurar(), true;
    if (k == Qt::Key_F6) return Limpa(), true;
    if (k == Qt::Key_Escape) return reject(), true;
  }
  return QDialog::eventFilter(o, e);
}

// ============================================================ reversal

frmFarmaciaPopularEstorno::frmFarmaciaPopularEstorno(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmFarmaciaPopularEstorno"));
  setWindowTitle(QStringLiteral("Estorno de Medicamentos da Farmácia Popular"));
  tdbLogin = campoJFP(this, "tdbLogin", 10, "\\d*");
  tdbSenha = campoJFP(this, "tdbSenha", 10);
  tdbSenha->setEchoMode(QLineEdit::Password);
  tdbDataSus = campoJFP(this, "tdbDataSus");
  grdMedicamentos = gradeJFP(this, "grdMedicamentos", {{"prod_codigo", "Código"}, {"descricao", "Descrição"}, {"pre_c_desc", "Vl. c\\ Desc."}});
  LBL_VlDesc = rotuloJFP(this, "LBL_VlDesc", QStringLiteral("Vl. c\\ Desconto: R$ 0,00"));
  BTN_ConfEstorno = botaoJFP(this, "BTN_ConfEstorno", "Confirmar Estorno <F3>");
  BTN_ConsCodDataSus = botaoJFP(this, "BTN_ConsCodDataSus", "Consulta Cod. DataSus <F7>");
  BTN_Fechar = botaoJFP(this, "BTN_Fechar", "Retornar <Esc>");
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Login :"), this), 0, 0);
  g->addWidget(tdbLogin, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Senha :"), this), 0, 2);
  g->addWidget(tdbSenha, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("DATASUS :"), this), 1, 0);
  g->addWidget(tdbDataSus, 1, 1, 1, 3);
  g->addWidget(grdMedicamentos, 2, 0, 1, 4);
  g->addWidget(LBL_VlDesc, 3, 0, 1, 4);
  auto* h = new QHBoxLayout;
  h->addWidget(BTN_ConfEstorno);
  h->addWidget(BTN_ConsCodDataSus);
  h->addStretch();
  h->addWidget(BTN_Fechar);
  g->addLayout(h, 4, 0, 1, 4);
  resize(640, 380);
  connect(BTN_ConfEstorno, &QPushButton::clicked, this, &frmFarmaciaPopularEstorno::Estornar);
  connect(BTN_ConsCodDataSus, &QPushButton::clicked, this, &frmFarmaciaPopularEstorno::BTN_ConsCodDataSus_Click);
  connect(BTN_Fechar, &QPushButton::clicked, this, &QDialog::reject);
  for (QWidget* w : {static_cast<QWidget*>(tdbLogin), static_cast<QWidget*>(tdbSenha)}) w->installEventFilter(this);
  installEventFilter(this);
  db::Recordset rs;
  if (abretabela(rs, QStringLiteral("select est_fantasia, est_cgc from ") + NomeTabela(QStringLiteral("estabelecimentos")) +
                         QStringLiteral(" where emp_codigo = ? and est_codigo = ?"),
                 cnnBanco, 1, {intEmpresa, intEstab}) &&
      !rs.Eof())
    sCNPJ = LeParametro(6, QStringLiteral("129"), true, QString());
}

void frmFarmaciaPopularEstorno::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Janelas::AjustaTela(this);
  Janelas::IncluiJanela(this);
  objFormAtivo = this;
  tdbSenha->setText(fpj::SenhaPrograma());
  tdbLogin->setText(fpj::LoginPrograma());
  if (!tdbLogin->text().isEmpty() && !tdbSenha->text().isEmpty()) tdbDataSus->setFocus();
}

void frmFarmaciaPopularEstorno::defineDataSus(const QString& codigo) { tdbDataSus->setText(codigo); }

void frmFarmaciaPopularEstorno::listaCodigo(const QString& sql, const QVariantList& p, const QString& prefixo) {
  grdMedicamentos->Vincula(nullptr);
  if (!abretabela(rs_, sql, cnnBanco, 1, p)) return;
  vb::Currency soma;
  for (; !rs_.Eof(); rs_.MoveNext())
    soma += vb::Currency::tryParse(NuloTexto(rs_.value(QStringLiteral("pre_c_desc"))).replace('.', ',')).value_or(vb::Currency());
  if (rs_.RecordCount() > 0) rs_.MoveFirst();
  LBL_VlDesc->setText(prefixo + moedaJFP() + QStringLiteral(" ") + valorJFP(soma));
  grdMedicamentos->Vincula(&rs_);
}

void frmFarmaciaPopularEstorno::BTN_ConsCodDataSus_Click() {
  const QString sql = QStringLiteral("select prod_codigo, descricao, pre_c_desc from ") +
                      NomeTabela(QStringLiteral("spool_farmaciapopularestorno")) + QStringLiteral(" where datasus = ? order by id");
  // The code as the order holds it (compact) finds the rows of its 19 characters too.
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, {fpj::DataSusGuardado(tdbDataSus->text())})) return;
  if (rs.RecordCount() == 0) AbreConsulta();
  listaCodigo(sql, {fpj::DataSusGuardado(tdbDataSus->text())}, QStringLiteral("Vl. c\\Desconto : "));
}

void frmFarmaciaPopularEstorno::AbreConsulta() {
  auto* c = new frmFarmaciaPopularConsDataSus(this, this);
  Formularios::MostraModal(c);
  delete c;
  objFormAtivo = this;
}

void frmFarmaciaPopularEstorno::LimpaArqRetorno() { fpj::RetiraArquivos(); }

void frmFarmaciaPopularEstorno::Limpa() {
  tdbLogin->clear();
  tdbSenha->clear();
  tdbDataSus->clear();
  LimpaArqRetorno();
  tdbSenha->setText(fpj::SenhaPrograma());
  tdbLogin->setText(fpj::LoginPrograma());
  if (!tdbLogin->text().isEmpty() && !tdbSenha->text().isEmpty()) tdbDataSus->setFocus();
  listaCodigo(QStringLiteral("select prod_codigo, descricao, pre_c_desc from ") + NomeTabela(QStringLiteral("spool_farmaciapopularestorno")) +
                  QStringLiteral("  WHERE NPEDIDO is null"),
              {}, QStringLiteral("Vl. c\\ Desconto : "));
}

void frmFarmaciaPopularEstorno::Estornar() {
  const QString codigo = tdbDataSus->text();
  if (tdbLogin->text().isEmpty() || codigo.isEmpty() || tdbSenha->text().isEmpty()) {
    avisoJFP(QStringLiteral("Preencha todos os Campos para dar continuidade"), QStringLiteral("48"), QStringLiteral("Campos em branco"));
    return;
  }
  db::Recordset rs;
  if (!abretabela(rs, QStringLiteral("select prod_codigo from ") + NomeTabela(QStringLiteral("spool_farmaciapopularestorno")) +
                          QStringLiteral(" where datasus = ?"),
                  cnnBanco, 1, {fpj::DataSusGuardado(codigo)}))
    return;
  if (rs.Eof()) {
    avisoJFP(QStringLiteral("Não existe nenhum produto com o Código do DataSus Informado.\n"), QStringLiteral("48"),
             QStringLiteral("Erro código DataSus"));
    return;
  }
  rs.Close();
  if (ui::MsgBox(QStringLiteral("Deseja realmente estornar o medicamento?"), ui::YesNo | ui::Question,
                 QStringLiteral("Farmácia Popular")) != ui::Yes) {
    Limpa();
    return;
  }
  const fpj::ResultadoEstornoTroca r = fpj::Estorna(tdbLogin->text(), tdbSenha->text(), sCNPJ, codigo);
  if (!r.enviado) {
    ui::MsgBox(FarmaciaPopular::AvisoEstornoNaoEnviado(codigo, r.erro), ui::Critical, QStringLiteral("Erro - Farmácia Popular"));
    return;
  }
  if (r.semResposta)
    ui::MsgBox(QStringLiteral("O DataSus não enviou nenhum arquivo de retorno."), ui::Critical, QStringLiteral("Erro - Farmácia Popular"));
  switch (r.julgamento.resultado) {
    case fpj::ResultadoEstorno::Cancelado:
      ui::MsgBox(r.julgamento.mensagem, ui::Information);
      accept();
      break;
    case fpj::ResultadoEstorno::Recusado:
      ui::MsgBox(r.julgamento.mensagem, ui::Critical);
      break;
    case fpj::ResultadoEstorno::Desconhecido:
      // The client may have reversed it: the rows stay, and the cashier learns which code to retry.
      if (r.ilegivel)
        ui::MsgBox(QStringLiteral("O arquivo de retorno do DataSus não pôde ser lido. O estorno da autorização ") + codigo +
                       QStringLiteral(" não foi confirmado; consulte-a e estorne novamente."),
                   ui::Critical, QStringLiteral("Erro - Farmácia Popular"));
      Limpa();
      break;
  }
}

void frmFarmaciaPopularEstorno::done(int r) { fechaConsultaJFP(this, r); }

bool frmFarmaciaPopularEstorno::eventFilter(QObject* o, QEvent* e) {
  if (const int k = teclaJFP(e)) {
    if (k == Qt::Key_Escape) return reject(), true;
    if (k == Qt::Key_F3) return Estornar(), true;
    if (k == Qt::Key_F6) return Limpa(), true;
    if (k == Qt::Key_F7) return AbreConsulta(), true;
    if (enterJFP(k) && o == tdbLogin) return tdbSenha->setFocus(), true;
    if (enterJFP(k) && o == tdbSenha) return tdbDataSus->setFocus(), true;
  }
  return QDialog::eventFilter(o, e);
}

// ============================================================ programme sale

frmFarmaciaPopular::frmFarmaciaPopular(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmFarmaciaPopular"));
  setWindowTitle(QStringLiteral("Famácia Popular - [frmFarmaciaPopular]"));
  chamador_ = objFormAtivo;
  tdbLogin = campoJFP(this, "tdbLogin", 10, "\\d*");
  tdbSenha = campoJFP(this, "tdbSenha", 10);
  tdbSenha->setEchoMode(QLineEdit::Password);
  tdbCPF = campoJFP(this, "tdbCPF", 11, "\\d*");
  tdbCRM = campoJFP(this, "tdbCRM", 6, "\\d*");
  tdbNomeMedico = campoJFP(this, "tdbNomeMedico");
  tdbData = campoJFP(this, "tdbData");
  tdbData->setInputMask(QStringLiteral("99/99/9999;_"));
  tdbUF = campoJFP(this, "tdbUF", 2);
  tdbCodigo = campoJFP(this, "tdbCodigo", 13, "\\d*");
  tdbDescricao = campoJFP(this, "tdbDescricao");
  tdbQtd = campoJFP(this, "tdbQtd", 5, "\\d*");
  tdbPreco = campoJFP(this, "tdbPreco", 15);
  tdbPosologia = campoJFP(this, "tdbPosologia", 5, "\\d*");
  tdbNPedido = campoJFP(this, "tdbNPedido");
  tdbNPedido->setText(QStringLiteral("1"));
  grdSpool = gradeJFP(this, "grdSpool", {{"prod_codigo", "Código"}, {"descricao", "Descrição"}, {"qtd_solicitada", "Qtd. Solicitada"},
                                         {"preco", "Preço"}, {"posologia", "Posologia"}});
  lblTotal = rotuloJFP(this, "lblTotal", QStringLiteral("Vl. Bruto: R$ 0,00"));
  LBL_VLDesc = rotuloJFP(this, "LBL_VLDesc", QStringLiteral("Vl. c\\ Desconto: R$ 0,00"));
  LBL_VLDesc->setVisible(false);
  lblTotal->setMinimumWidth(220);
  LBL_VLDesc->setMinimumWidth(240);
  lblMensagem = rotuloJFP(this, "lblMensagem", QString());
  BTN_CONFIMAR = botaoJFP(this, "BTN_CONFIMAR", "Confirmar <F2>");
  BTN_PreAut = botaoJFP(this, "BTN_PreAut", "Pré-Autorização <F3>");
  BTN_Estorno = botaoJFP(this, "BTN_Estorno", "Estorno <F4>");
  BTN_Fechar = botaoJFP(this, "BTN_Fechar", "Fechar <Esc>");
  btnInserir = botaoJFP(this, "btnInserir", "Inserir <Insert>");

  auto* v = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  topo->addWidget(new QLabel(QStringLiteral("Login :"), this), 0, 0);
  topo->addWidget(tdbLogin, 0, 1);
  topo->addWidget(new QLabel(QStringLiteral("Senha :"), this), 0, 2);
  topo->addWidget(tdbSenha, 0, 3);
  topo->addWidget(new QLabel(QStringLiteral("CPF Consumidor :"), this), 0, 4);
  topo->addWidget(tdbCPF, 0, 5);
  topo->addWidget(tdbNPedido, 0, 6);
  v->addLayout(topo);
  auto* medico = new QGroupBox(QStringLiteral("Médico :"), this);
  auto* gm = new QGridLayout(medico);
  gm->addWidget(new QLabel(QStringLiteral("CRM :"), medico), 0, 0);
  gm->addWidget(tdbCRM, 0, 1);
  gm->addWidget(new QLabel(QStringLiteral("Nome :"), medico), 0, 2);
  gm->addWidget(tdbNomeMedico, 0, 3);
  gm->addWidget(new QLabel(QStringLiteral("Dt. Receita :"), medico), 0, 4);
  gm->addWidget(tdbData, 0, 5);
  gm->addWidget(new QLabel(QStringLiteral("UF :"), medico), 0, 6);
  gm->addWidget(tdbUF, 0, 7);
  v->addWidget(medico);
  auto* produto = new QGroupBox(QStringLiteral("Produto"), this);
  auto* gp = new QGridLayout(produto);
  gp->addWidget(new QLabel(QStringLiteral("Código :"), produto), 0, 0);
  gp->addWidget(tdbCodigo, 0, 1);
  gp->addWidget(new QLabel(QStringLiteral("Descrição :"), produto), 0, 2);
  gp->addWidget(tdbDescricao, 0, 3, 1, 3);
  gp->addWidget(new QLabel(QStringLiteral("Quantidade :"), produto), 1, 0);
  gp->addWidget(tdbQtd, 1, 1);
  gp->addWidget(new QLabel(QStringLiteral("Preço :"), produto), 1, 2);
  gp->addWidget(tdbPreco, 1, 3);
  gp->addWidget(new QLabel(QStringLiteral("Posologia :"), produto), 1, 4);
  gp->addWidget(tdbPosologia, 1, 5);
  gp->addWidget(btnInserir, 1, 6);
  v->addWidget(produto);
  v->addWidget(grdSpool);
  auto* tot = new QHBoxLayout;
  tot->addWidget(lblTotal);
  tot->addWidget(LBL_VLDesc);
  tot->addStretch();
  tot->addWidget(lblMensagem);
  v->addLayout(tot);
  auto* bt = new QHBoxLayout;
  for (QPushButton* b : {BTN_CONFIMAR, BTN_PreAut, BTN_Estorno}) bt->addWidget(b);
  bt->addStretch();
  bt->addWidget(BTN_Fechar);
  v->addLayout(bt);
  resize(860, 520);

  connect(BTN_CONFIMAR, &QPushButton::clicked, this, &frmFarmaciaPopular::ConfirmaAutorizacao);
  connect(BTN_PreAut, &QPushButton::clicked, this, &frmFarmaciaPopular::PreAutorizacao);
  connect(BTN_Estorno, &QPushButton::clicked, this, [this] { tecla(Qt::Key_F4); });
  connect(BTN_Fechar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnInserir, &QPushButton::clicked, this, [this] {
    InserirProdutoTabela();
    sPendente = QStringLiteral("S");
  });
  for (QLineEdit* c : findChildren<QLineEdit*>()) c->installEventFilter(this);
  grdSpool->installEventFilter(this);
  installEventFilter(this);

  // Load.
  Janelas::IncluiJanela(this);
  Janelas::AjustaTela(this);
  tdbData->setText(ui::clock().now().date().toString(QStringLiteral("dd/MM/yyyy")));
  sCaminhoEnv = fpj::ArquivoPedido();
  sCaminhoRet = fpj::ArquivoResposta();
  objFormAtivo = this;
  BTN_PreAut->setEnabled(true);
  BTN_CONFIMAR->setEnabled(false);
  db::Recordset rs;
  if (!abretabela(rs, QStringLiteral("select est_fantasia, est_cgc from ") + NomeTabela(QStringLiteral("estabelecimentos")) +
                          QStringLiteral(" where emp_codigo = ? and est_codigo = ?"),
                  cnnBanco, 1, {intEmpresa, intEstab}))
    return;
  if (!rs.Eof()) sCNPJ = LeParametro(6, QStringLiteral("129"), true, QString());
  fpj::EsvaziaPedido();
  fpj::EsvaziaConfirmados();
  religa();
}

QString frmFarmaciaPopular::crmPrescritor() const { return tdbCRM->text(); }
QString frmFarmaciaPopular::nomePrescritor() const { return tdbNomeMedico->text(); }
void frmFarmaciaPopular::defineNomePrescritor(const QString& nome) { tdbNomeMedico->setText(nome); }
void frmFarmaciaPopular::definePrescritor(const QString& crm, const QString& nome, const QString& uf) {
  tdbCRM->setText(crm);
  tdbNomeMedico->setText(nome);
  tdbUF->setText(uf);
}

void frmFarmaciaPopular::religa() {
  grdSpool->Vincula(nullptr);
  const QString sql = QStringLiteral("select id, prod_codigo, descricao, qtd_solicitada, preco, posologia from ") +
                      NomeTabela(QStringLiteral("spool_farmaciapopularpre")) + QStringLiteral(" where estacao = ? order by id");
  if (abretabela(rs_, sql, cnnBanco, 1, {TrabalhoSessao::Chave(QStringLiteral("spool_farmaciapopularpre"))})) grdSpool->Vincula(&rs_);
}

void frmFarmaciaPopular::progresso(const QString& texto) {
  lblMensagem->setText(texto);
  lblMensagem->repaint();
}

void frmFarmaciaPopular::leLoginSenha() {
  const QString login = fpj::LoginPrograma();
  if (!login.isEmpty()) tdbLogin->setText(login);
  const QString senha = fpj::SenhaPrograma();
  if (!senha.isEmpty()) tdbSenha->setText(senha);
}

void frmFarmaciaPopular::Ativa() {
  objFormAtivo = this;
  ProtocoloBotoes::AtivaBotoes();
  leLoginSenha();
  if (!tdbLogin->text().isEmpty() && !tdbSenha->text().isEmpty() && tdbNomeMedico->text().isEmpty()) tdbCPF->setFocus();
  else tdbCodigo->setFocus();
}

void frmFarmaciaPopular::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Ativa();
}

void frmFarmaciaPopular::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !ocupado_) Ativa();
}

// The two labels. `espacos` is the blank run after the colon; `comBruto` recomputes the gross
// sum over the table, else shows zero.
void frmFarmaciaPopular::rotulos(const QString& espacos, bool comBruto, bool recomputa) {
  const QString p = moedaJFP();
  fpj::Totais t;
  if (comBruto || recomputa) {
    const auto lidos = fpj::TotaisPedido();
    if (lidos) t = *lidos;
  }
  lblTotal->setText(QStringLiteral("Vl. Bruto :") + espacos + p + QStringLiteral(" ") + valorJFP(comBruto ? t.bruto : vb::Currency()));
  if (!recomputa || t.linhas == 0) {
    LBL_VLDesc->setText(QStringLiteral("Vl. c\\Desconto :") + espacos + p + QStringLiteral(" 0,00"));
    LBL_VLDesc->setVisible(false);
  } else if (LBL_VLDesc->isVisible()) {
    LBL_VLDesc->setText(QStringLiteral("Vl. c\\Desconto :") + espacos + p + QStringLiteral(" ") + valorJFP(t.desconto));
  }
}

bool frmFarmaciaPopular::Consistir() {
  auto falta = [&](QLineEdit* campo, const char* texto, const char* titulo) {
    avisoJFP(QString::fromUtf8(texto) + QStringLiteral("\n"), QStringLiteral("48"), QString::fromUtf8(titulo));
    campo->setFocus();
    return false;
  };
  if (tdbLogin->text().isEmpty()) return falta(tdbLogin, " Você precisa colocar o Login.", "Digite Login");
  if (tdbSenha->text().isEmpty()) return falta(tdbSenha, " Você precisa colocar o Senha.", "Digite a Senha");
  if (tdbCPF->text().isEmpty()) return falta(tdbCPF, " Você precisa colocar o CPF.", "Digite o CPF");
  if (!Ver_cgccpf::dvcpf(tdbCPF->text(), true)) return false;
  if (tdbCRM->text().isEmpty()) return falta(tdbCRM, " Você precisa colocar o CRM.", "Digite o CRM");
  if (tdbNomeMedico->text().isEmpty()) return falta(tdbNomeMedico, " Você precisa colocar o Nome do Médico.", "Digite o Nome do Médico");
  const QDate data = QDate::fromString(tdbData->text(), QStringLiteral("dd/MM/yyyy"));
  if (!data.isValid()) return falta(tdbData, " Você precisa colocar a Data da Receita.", "Digite a data");
  tdbUF->setText(tdbUF->text().toUpper());
  if (!UFs().contains(tdbUF->text()) || tdbUF->text().size() != 2) {
    avisoJFP(QStringLiteral("Estado inválido"), QStringLiteral("48"), QStringLiteral("Valida Estado"));
    tdbUF->clear();
    tdbUF->setFocus();
    return false;
  }
  return true;
}

void frmFarmaciaPopular::PreAutorizacao() {
  if (ocupado_) return;
  ocupado_ = true;
  struct Libera {
    bool& b;
    ~Libera() { b = false; }
  } libera{ocupado_};
  sPendente = QStringLiteral("S");
  const auto linhas = fpj::LinhasPedido();
  if (!linhas) return;
  if (linhas->isEmpty()) {
    avisoJFP(QStringLiteral("Não existe nenhum produto para ser autorizado pelo DataSus.\n"), QStringLiteral("48"),
             QStringLiteral("Insirar produto"));
    return;
  }
  if (!Consistir()) return;
  tdbNPedido->setText(QString::number(fpj::ProximoPedido()));
  fpj::Cabecalho c{tdbLogin->text(), tdbSenha->text(), tdbNPedido->text(), sCNPJ, tdbCPF->text(), tdbCRM->text(), tdbUF->text(),
                   QDate::fromString(tdbData->text(), QStringLiteral("dd/MM/yyyy"))};
  const fpj::ResultadoPre r = fpj::PreAutoriza(c, [this](const QString& t) { progresso(t); });
  sDataSus = r.datasus;
  switch (r.fim) {
    case fpj::FimPre::Parado:
    case fpj::FimPre::SemResposta:
      return;
    case fpj::FimPre::Erro:
      LimpaArqRetorno();
      return;
    case fpj::FimPre::Recusado:
      ui::MsgBox(r.julgamento.mensagem, ui::Critical);
      switch (r.julgamento.acao) {
        case fpj::AcaoCodigo::Mantem:
          break;
        case fpj::AcaoCodigo::LimpaEFocoCPF:
          LimpaArqRetorno();
          tdbCPF->setFocus();
          break;
        case fpj::AcaoCodigo::FocoCPFELimpa:
          tdbCPF->setFocus();
          LimpaArqRetorno();
          break;
        default:
          LimpaArqRetorno();
      }
      return;
    case fpj::FimPre::Aceito:
      break;
  }
  {
    auto* revisao = new frmFarmaciaPopularMedicamentosAutorizados(this);
    Formularios::MostraModal(revisao);
    delete revisao;
    objFormAtivo = this;
  }
  const QString p = moedaJFP();
  lblTotal->setText(QStringLiteral("Vl. Bruto :  ") + p + QStringLiteral(" 0,00"));
  LBL_VLDesc->setText(QStringLiteral("Vl. c\\Desconto :  ") + p + QStringLiteral(" 0,00"));
  const auto t = fpj::TotaisPedido();
  if (!t) return;
  if (t->linhas == 0) {
    Limpa();
    return;
  }
  religa();
  lblTotal->setText(QStringLiteral("Vl. Bruto :  ") + p + QStringLiteral(" ") + valorJFP(t->bruto));
  LBL_VLDesc->setText(QStringLiteral("Vl. c\\Desconto :  ") + p + QStringLiteral(" ") + valorJFP(t->desconto));
  LBL_VLDesc->setVisible(true);
  bool algum = false;
  if (!fpj::ConcluiPreAutorizacao(&algum)) return;
  religa();
  if (!algum) {
    avisoJFP(QStringLiteral("Foram cancelados todos os registros."), QStringLiteral("64"), QStringLiteral("Registros deletados"));
    return;
  }
  sPreAutorizado = QStringLiteral("S");
  BTN_PreAut->setEnabled(false);
  BTN_CONFIMAR->setEnabled(true);
}

void frmFarmaciaPopular::ConfirmaAutorizacao() {
  if (ocupado_) return;
  ocupado_ = true;
  struct Libera {
    bool& b;
    ~Libera() { b = false; }
  } libera{ocupado_};
  fpj::Cabecalho c{tdbLogin->text(), tdbSenha->text(), tdbNPedido->text(), sCNPJ, tdbCPF->text(), tdbCRM->text(), tdbUF->text(),
                   QDate::fromString(tdbData->text(), QStringLiteral("dd/MM/yyyy"))};
  const fpj::FimConfirma f = fpj::Confirma(c, sDataSus, [this](const QString& t) { progresso(t); });
  progresso(QString());
  if (f != fpj::FimConfirma::Confirmado) return;
  sPendente = QStringLiteral("N");
  BTN_PreAut->setEnabled(true);
  BTN_CONFIMAR->setEnabled(false);
  accept();
}

void frmFarmaciaPopular::InserirProdutoTabela() {
  if (tdbCodigo->text().isEmpty() || tdbQtd->text().isEmpty() || tdbPosologia->text().isEmpty() || tdbPreco->text().isEmpty() ||
      tdbDescricao->text().isEmpty()) {
    avisoJFP(QStringLiteral("Você precisa informar todos os campos para continuar a operação"), QStringLiteral("64"),
             QStringLiteral("Farmácia Popular"));
    return;
  }
  if (!fpj::LinhasPedido()) return;
  if (!fpj::InsereLinhaPedido({0, tdbCodigo->text(), tdbDescricao->text(), tdbQtd->text(), tdbPosologia->text(), tdbPreco->text(), {}}))
    return;
  const auto t = fpj::TotaisPedido();
  lblTotal->setText(QStringLiteral("Vl. Bruto : ") + moedaJFP() + QStringLiteral(" ") + valorJFP(t ? t->bruto : vb::Currency()));
  religa();
  for (QLineEdit* c : {tdbCodigo, tdbDescricao, tdbQtd, tdbPreco, tdbPosologia}) c->clear();
}

void frmFarmaciaPopular::VerificaProduto() {
  const QString codigo = tdbCodigo->text().trimmed(), descricao = tdbDescricao->text().trimmed();
  if (codigo.isEmpty() && descricao.isEmpty()) return;
  const QString base = QStringLiteral("select p.prod_codigo, p.prod_descr, pr.pre_valor from ") + NomeTabela(QStringLiteral("produtos")) +
                       QStringLiteral(" p inner join ") + NomeTabela(QStringLiteral("precos")) +
                       QStringLiteral(" pr on pr.prod_codigo = p.prod_codigo");
  QString sql = base + QStringLiteral(" inner join ") + NomeTabela(QStringLiteral("produtos_detalhe")) +
                QStringLiteral(" d on d.prod_codigo = p.prod_codigo and d.emp_codigo = pr.emp_codigo and d.est_codigo = pr.est_codigo"
                               " where d.emp_codigo = ? and d.est_codigo = ?");
  QVariantList p{intEmpresa, intEstab};
  if (!codigo.isEmpty()) sql += QStringLiteral(" and p.prod_codigo like ?"), p << QStringLiteral("%") + codigo + QStringLiteral("%");
  else sql += QStringLiteral(" and p.prod_descr_busca like ?"), p << QStringLiteral("%") + TextoBusca(descricao) + QStringLiteral("%");
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, p)) return;
  auto preenche = [this](db::Recordset& r) {
    tdbCodigo->setText(NuloTexto(r.value(0)));
    tdbDescricao->setText(NuloTexto(r.value(1)));
    const auto v = vb::Currency::tryParse(NuloTexto(r.value(2)).replace('.', ','));
    tdbPreco->setText(v ? v->toString() : NuloTexto(r.value(2)));
  };
  if (rs.RecordCount() == 1) {
    preenche(rs);
    tdbDescricao->setFocus();
    return;
  }
  if (rs.RecordCount() == 0) {
    avisoJFP(QStringLiteral("Não foi encontrado nenhum produto contendo essa descrição!"), QStringLiteral("16"), QStringLiteral("Pesquisa"));
    tdbDescricao->setFocus();
    return;
  }
  // Several: the product search; the product chosen there (through leprodutos) fills the
  // fields with its price.
  blnBuscaDireta = true;
  QString escolha;
  if (QWidget* w = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) {
    const int resultado = Formularios::MostraModal(w);
    auto* busca = qobject_cast<frmvenBuscaProd*>(w);
    db::Recordset* r = busca ? busca->registros() : nullptr;
    if (resultado == QDialog::Accepted && r && r->isOpen() && !r->Bof() && !r->Eof())
      escolha = NuloTexto(r->value(QStringLiteral("codigo")));
    delete w;
  }
  objFormAtivo = this;
  if (escolha.isEmpty()) return;
  db::Recordset escolhido;
  if (!abretabela(escolhido, base + QStringLiteral(" where p.prod_codigo = ?"), cnnBanco, 1, {escolha})) return;
  if (!escolhido.Eof()) preenche(escolhido);
  tdbQtd->setFocus();
}

void frmFarmaciaPopular::VerificaMedico() {
  const QString crm = tdbCRM->text().trimmed(), nome = tdbNomeMedico->text().trimmed();
  if (crm.isEmpty() && nome.isEmpty()) return;
  QString sql = QStringLiteral("select med_crm, med_nome, med_uf from ") + NomeTabela(QStringLiteral("medicos"));
  QVariantList p;
  if (!crm.isEmpty() && !nome.isEmpty()) sql += QStringLiteral(" where med_crm = ? and med_nome = ?"), p << crm << nome;
  else if (!crm.isEmpty()) sql += QStringLiteral(" where med_crm = ?"), p << crm;
  else sql += QStringLiteral(" where med_nome = ?"), p << nome;
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, p)) return;
  if (rs.RecordCount() == 1) {
    definePrescritor(NuloTexto(rs.value(0)), NuloTexto(rs.value(1)), NuloTexto(rs.value(2)));
    tdbData->setFocus();
  } else if (rs.RecordCount() == 0) {
    auto* busca = new frmFarmarciaPopularConsMedico(this, this);
    Formularios::MostraModal(busca);
    delete busca;
  }
}

void frmFarmaciaPopular::Limpa() {
  for (QLineEdit* c : {tdbLogin, tdbSenha, tdbCPF, tdbCRM, tdbNomeMedico, tdbUF, tdbCodigo, tdbDescricao, tdbQtd, tdbPreco, tdbPosologia})
    c->clear();
  sPendente = QStringLiteral("N");
  sPreAutorizado = QStringLiteral("N");
  leLoginSenha();
  fpj::EsvaziaPedido();
  rotulos(QStringLiteral(" "), true, false);
  religa();
  if (!tdbLogin->text().isEmpty() && !tdbSenha->text().isEmpty()) tdbCPF->setFocus();
}

void frmFarmaciaPopular::LimpaArqRetorno() {
  fpj::RetiraArquivos();
  fpj::EsvaziaConfirmados();
  progresso(QString());
  fpj::EsvaziaPedido();
  religa();
  rotulos(QStringLiteral("  "), false, false);
}

void frmFarmaciaPopular::ExcluiLinhaGrade() {
  if (!rs_.isOpen() || rs_.Bof() || rs_.Eof() || grdSpool->Row() < 1) return;
  if (!fpj::ApagaLinhaPedido(rs_.value(QStringLiteral("id")).toLongLong())) return;
  rotulos(QStringLiteral(" "), true, true);
  religa();
}

bool frmFarmaciaPopular::tecla(int k) {
  switch (k) {
    case Qt::Key_Escape:
      reject();
      return true;
    case Qt::Key_Insert:
      InserirProdutoTabela();
      return true;
    case Qt::Key_F2:
      if (sPreAutorizado != QLatin1String("S"))
        avisoJFP(QStringLiteral("Antes de Confirmar o medicamente é necessário enviar a pré autorização."), QStringLiteral("16"),
                 QStringLiteral("Farmácia Popular"));
      else
        ConfirmaAutorizacao();
      return true;
    case Qt::Key_F3:
      PreAutorizacao();
      return true;
    case Qt::Key_F4: {
      auto* estorno = new frmFarmaciaPopularEstorno(this);
      Formularios::MostraModal(estorno);
      delete estorno;
      objFormAtivo = this;
      return true;
    }
    case Qt::Key_F6:
      Limpa();
      return true;
    default:
      return false;
  }
}

bool frmFarmaciaPopular::teclaCampo(QLineEdit* c, int k) {
  const bool f7 = k == Qt::Key_F7;
  if (!enterJFP(k) && !f7) return false;
  auto vai = [](QLineEdit* d) {
    d->setFocus();
    return true;
  };
  if (enterJFP(k)) {
    if (c == tdbLogin) return vai(tdbSenha);
    if (c == tdbSenha) return vai(tdbCPF);
    if (c == tdbCPF) {
      tdbCRM->setFocus();
      if (!tdbCPF->text().isEmpty() && !Ver_cgccpf::dvcpf(tdbCPF->text(), true)) tdbCPF->setFocus();
      return true;
    }
    if (c == tdbData) return vai(tdbUF);
    if (c == tdbUF) return vai(tdbCodigo);
    if (c == tdbQtd) return vai(tdbPreco);
    if (c == tdbPreco) return vai(tdbPosologia);
    if (c == tdbPosologia) {
      for (QLineEdit* e : {tdbCodigo, tdbDescricao, tdbQtd, tdbPreco, tdbPosologia})
        if (e->text().isEmpty()) return vai(tdbCPF);
      InserirProdutoTabela();
      return vai(tdbCodigo);
    }
  }
  const bool vazio = c->text().trimmed().isEmpty();
  if (c == tdbCRM) {
    if (enterJFP(k) && vazio) return vai(tdbNomeMedico);
    VerificaMedico();
    return vai(!tdbCRM->text().isEmpty() && !tdbNomeMedico->text().isEmpty() ? tdbCodigo : tdbCRM);
  }
  if (c == tdbNomeMedico) {
    if (enterJFP(k) && vazio) return vai(tdbData);
    VerificaMedico();
    return vai(!tdbCRM->text().isEmpty() && !tdbNomeMedico->text().isEmpty() ? tdbData : tdbCRM);
  }
  if (c == tdbCodigo) {
    if (enterJFP(k) && vazio) return vai(tdbDescricao);
    VerificaProduto();
    return vai(!tdbCodigo->text().isEmpty() && !tdbDescricao->text().isEmpty() ? tdbQtd : tdbCodigo);
  }
  if (c == tdbDescricao) {
    if (enterJFP(k) && vazio) return vai(tdbQtd);
    VerificaProduto();
    return vai(!tdbCodigo->text().isEmpty() && !tdbDescricao->text().isEmpty() ? tdbQtd : tdbCodigo);
  }
  return false;
}

void frmFarmaciaPopular::saiCampo(QLineEdit* c) {
  if (c == tdbCPF && !c->text().isEmpty() && !Ver_cgccpf::dvcpf(c->text(), true)) {
    c->setFocus();
  } else if (c == tdbCRM && !c->text().trimmed().isEmpty()) {
    VerificaMedico();
  } else if (c == tdbNomeMedico && !c->text().trimmed().isEmpty()) {
    VerificaMedico();
    if (!tdbCRM->text().isEmpty() && !tdbNomeMedico->text().isEmpty()) {
      tdbData->setFocus();
    } else {
      avisoJFP(QStringLiteral("Este CRM não esta cadastrado no Sistema"), QStringLiteral("64"), QStringLiteral("CRM"));
      tdbCRM->setFocus();
    }
  } else if ((c == tdbCodigo || c == tdbDescricao) && !c->text().trimmed().isEmpty()) {
    VerificaProduto();
  }
}

bool frmFarmaciaPopular::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (o == grdSpool && k == Qt::Key_Delete) return ExcluiLinhaGrade(), true;
    if (tecla(k)) return true;
    if (auto* c = qobject_cast<QLineEdit*>(o)) return teclaCampo(c, k);
  } else if (e->type() == QEvent::FocusOut && !ocupado_) {
    auto* c = qobject_cast<QLineEdit*>(o);
    const auto razao = static_cast<QFocusEvent*>(e)->reason();
    // Leaving a field for another of this window (not a dialog opening over it).
    if (c && razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
      ocupado_ = true;
      saiCampo(c);
      ocupado_ = false;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmFarmaciaPopular::done(int r) {
  if (!fechado_) {
    fechado_ = true;
    const auto conf = fpj::LinhasConfirmadas();
    if (sPendente == QLatin1String("S") && conf && !conf->isEmpty()) {
      avisoJFP(QStringLiteral("Você esta saindo da Farmácia Popular sem confirmar Autorização."), QStringLiteral("16"),
               QStringLiteral("Farmácia Popular"));
      fpj::EsvaziaConfirmados();
    }
    grdSpool->Vincula(nullptr);
    rs_.Close();
    Janelas::RetiraJanela(this);
    objFormAtivo = chamador_;
  }
  QDialog::done(r);
}
