#include "sales/dialogos/frmvenBuscaClient.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/buscas/GradeBusca.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "customers/CaixaMascara.h"
#include "platform/vb/Convert.h"
#include "platform/widgets/ListGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

// The grid's columns: code, name, nickname, phone, address, neighbourhood, city, state,
// document, identity or registration, and the hidden agreement company.
const QString kLayoutBuscaClient = QStringLiteral(
    "cf_codigo|Código|67|\ncf_nome|Nome|267|\ncf_apelido|Apelido||\ncf_fone|Fone||\ncf_ender|Endereço|233|\n"
    "cf_bairro|Bairro||\ncf_cidade|Cidade||\ncf_uf|UF||\ncf_docto|Documento|107|\ncf_insest|RG_IE||\n"
    "con_codigo|Convênio||1");

QString selecaoBuscaClient() {
  return QStringLiteral("select cf_codigo, cf_nome, cf_apelido, cf_fone, cf_ender, cf_bairro, cf_cidade, cf_uf, "
                        "cf_docto, cf_insest, con_codigo from ") +
         NomeTabela(QStringLiteral("clifor")) +
         QStringLiteral(" where cf_desabilitado = ? and cf_status >= ?");
}

QString contemBuscaClient(const QString& texto) { return QStringLiteral("%") + texto.toUpper() + QStringLiteral("%"); }
// The name is compared through its search copy, without accents.
QString contemNomeBuscaClient(const QString& texto) { return QStringLiteral("%") + TextoBusca(texto) + QStringLiteral("%"); }

}  // namespace

frmvenBuscaClient::frmvenBuscaClient(QWidget* pai) : QDialog(pai), chamador_(objFormAtivo.data()) {
  setObjectName(QStringLiteral("frmvenBuscaClient"));
  setWindowTitle(QStringLiteral("Busca de Clientes"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* raiz = new QVBoxLayout(this);
  lblEmpresa = new QLabel(this);
  lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
  raiz->addWidget(lblEmpresa);
  raiz->addWidget(new QLabel(QStringLiteral("Arraste qualquer coluna até aqui para criar um agrupamento"), this));
  grdClientes = new widgets::ListGrid(this);
  grdClientes->setObjectName(QStringLiteral("grdClientes"));
  grdClientes->setSortingEnabled(true);
  grdClientes->setLayoutGrade(widgets::LayoutGrade::analisa(kLayoutBuscaClient));
  grdClientes->setMantemColunas(true);
  grdClientes->setColunasAoConteudo(1);  // the name takes what the others leave
  grdClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdClientes->installEventFilter(this);
  raiz->addWidget(grdClientes, 1);

  auto* filtros = new QGridLayout;
  raiz->addLayout(filtros);
  struct Filtro {
    QLineEdit** caixa;
    const char* nome;
    const char* rotulo;
    int linha, coluna;
  };
  const Filtro caixas[] = {{&tdbFone, "tdbFone", "Fone", 0, 0},         {&tdbEndereco, "tdbEndereco", "Endereço", 0, 1},
                           {&tdbUF, "tdbUF", "UF", 0, 2},               {&tdbNome, "tdbNome", "Nome", 1, 0},
                           {&tdbBairro, "tdbBairro", "Bairro", 1, 1},   {&tdbCodigo, "tdbCodigo", "Código", 1, 2},
                           {&tdbApelido, "tdbApelido", "Apelido", 2, 0}, {&tdbCidade, "tdbCidade", "Cidade", 2, 1},
                           {&tdbDocumento, "tdbDocumento", "Documento", 2, 2}};
  for (const Filtro& f : caixas) {
    auto* rotulo = new QLabel(QString::fromUtf8(f.rotulo), this);
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    *f.caixa = CaixaTexto(this, f.nome);
    filtros->addWidget(rotulo, f.linha * 2, f.coluna);
    filtros->addWidget(*f.caixa, f.linha * 2 + 1, f.coluna);
  }
  auto* botoes = new QHBoxLayout;
  raiz->addLayout(botoes);
  botoes->addStretch();
  cmdVoltar = new QPushButton(QStringLiteral("Voltar <Esc>"), this);
  cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
  cmdAtualizar = new QPushButton(QStringLiteral("Filtrar <F7>"), this);
  cmdAtualizar->setObjectName(QStringLiteral("cmdAtualizar"));
  for (QPushButton* b : {cmdVoltar, cmdAtualizar}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  connect(cmdVoltar, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdAtualizar, &QPushButton::clicked, this, [this] { cmdAtualizar_Click(); });
  connect(grdClientes, &QAbstractItemView::doubleClicked, this, [this] { Escolhe(); });
  connect(grdClientes, &widgets::ListGrid::teclaEnter, this, [this] { Escolhe(); });
  connect(grdClientes, &widgets::ListGrid::linhaMudou, this, [this] { grdClientes_RowColChange(); });
  Form_Load();
}

QString frmvenBuscaClient::condicaoConvenio(QVariantList& valores) const {
  double convenio = 0;
  try {
    convenio = vb::Val(RetornoFormAtivo::LeTexto(chamador_, QStringLiteral("tdbCodConv")));
  } catch (const std::exception&) {
    convenio = 0;
  }
  if (convenio == 0) return {};
  valores << (convenio == qlonglong(convenio) ? QVariant(qlonglong(convenio)) : QVariant(convenio));
  return QStringLiteral(" and con_codigo = ?");
}

void frmvenBuscaClient::abre(const QString& condicoes, const QVariantList& valores, const QString& nome) {
  QVariantList todos{QStringLiteral("N"), 2};
  const QString convenio = condicaoConvenio(todos);
  QString sql = selecaoBuscaClient() + convenio + condicoes;
  todos << valores;
  // The name alone restricts: its page may be read walking the name's index, which reads about
  // a page's worth of rows divided by the share of names that hold the text, whatever the
  // register's size. PostgreSQL weighs that against its trigram index by its statistics.
  const bool soNome = !nome.isEmpty() && convenio.isEmpty() && valores.size() == 1;
  bool peloNome = soNome && strBanco == QLatin1String("PostgreSQL");
  QString trigramas;
  QVariant valor;
  if (!nome.isEmpty() && CondicaoTrigramas(QStringLiteral("clifor"), QStringLiteral("cf_nome_busca"), QStringLiteral("rowid"),
                                           TextoBusca(nome), trigramas, valor, true)) {
    if (soNome && muitosComONome(valor)) {
      peloNome = true;
    } else {
      sql += QStringLiteral(" and ") + trigramas;
      todos << valor;
    }
  }
  // The document after the name makes the order total, so that the list is read by pages.
  // Under a condition the name is sorted as an expression no index gives: the rows are those
  // the condition's indexes find, and a planner walking the name's index in order for the
  // first page would read the register up to the last of them.
  const bool expressao = !peloNome && !condicoes.isEmpty() &&
                         (strBanco == QLatin1String("SQLite") || strBanco == QLatin1String("PostgreSQL"));
  sql += expressao ? QStringLiteral(" order by cf_nome || '', cf_docto") : QStringLiteral(" order by cf_nome, cf_docto");
  strSql = sql;
  lblEmpresa->clear();
  // The widths and the hidden agreement column come back with every binding.
  if (!Buscas::MostraPaginada(rsClientes, grdClientes, sql, todos)) return;
  grdClientes_RowColChange();
}

// SQLite: whether the trigram table holds the name's words in so many rows that a walk of the
// name's index finds the first page sooner than reading and sorting them all. Reading n of N
// rows and sorting them costs about as much as walking 100 N / n rows in order (each some six
// times cheaper than one found by the trigram table): the two meet near n = 4 sqrt(N), some
// 400 for a register of ten thousand, and either way costs at most about twice the better one
// from a thousand customers to a hundred thousand. The count stops there.
bool frmvenBuscaClient::muitosComONome(const QVariant& busca) {
  constexpr int kMuitos = 400;
  try {
    QSqlQuery q = cnnBanco.Run(QStringLiteral("select count(*) from (select rowid from clifor_trigramas where "
                                              "clifor_trigramas match ? limit ?)"),
                               {busca, kMuitos});
    return q.next() && q.value(0).toInt() >= kMuitos;
  } catch (const vb::Error&) {
    return false;  // the search itself tells what failed
  }
}

void frmvenBuscaClient::Form_Load() {
  const QString fragmento = RetornoFormAtivo::LeTexto(chamador_, QStringLiteral("tdbCodClient"));
  // An empty fragment asks for the customers without a name: normally none.
  if (fragmento.isEmpty())
    abre(QStringLiteral(" and cf_nome is null"), {});
  else
    abre(QStringLiteral(" and cf_nome_busca like ?"), {contemNomeBuscaClient(fragmento)}, fragmento);
}

void frmvenBuscaClient::Form_Activate() {
  if (grdClientes->RowCount() > 0)
    grdClientes->setFocus();
  else
    tdbFone->setFocus();
}

void frmvenBuscaClient::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Form_Activate();
}

void frmvenBuscaClient::cmdAtualizar_Click() {
  const QPair<QLineEdit*, const char*> filtros[] = {
      {tdbApelido, "cf_apelido"}, {tdbBairro, "cf_bairro"}, {tdbCidade, "cf_cidade"},
      {tdbCodigo, "cf_codigo"},   {tdbDocumento, "cf_docto"}, {tdbEndereco, "cf_ender"},
      {tdbFone, "cf_fone"},       {tdbNome, "cf_nome"},     {tdbUF, "cf_uf"}};
  QString condicoes;
  QVariantList valores;
  for (const auto& [caixa, coluna] : filtros) {
    if (caixa->text().isEmpty()) continue;
    if (caixa == tdbNome) {
      condicoes += QStringLiteral(" and cf_nome_busca like ?");
      valores << contemNomeBuscaClient(caixa->text());
      continue;
    }
    // Names of places and people are typed without their accents: those columns are folded as
    // the name is; codes, documents, phones and the state are compared in capitals.
    const QString c = QString::fromLatin1(coluna);
    if (caixa == tdbApelido || caixa == tdbBairro || caixa == tdbCidade || caixa == tdbEndereco) {
      condicoes += QStringLiteral(" and ") + TextoBuscaSQL(c) + QStringLiteral(" like ?");
      valores << contemNomeBuscaClient(caixa->text());
      continue;
    }
    condicoes += QStringLiteral(" and upper(") + c + QStringLiteral(") like ?");
    valores << contemBuscaClient(caixa->text());
  }
  abre(condicoes, valores, tdbNome->text());
  if (grdClientes->RowCount() > 0) grdClientes->setFocus();
}

void frmvenBuscaClient::Escolhe() {
  if (!rsClientes.isOpen() || rsClientes.Eof() || rsClientes.Bof()) return;
  RetornoFormAtivo::Escreve(chamador_, QStringLiteral("tdbCodClient"), NuloTexto(rsClientes.value("cf_codigo")));
  RetornoFormAtivo::Escreve(chamador_, QStringLiteral("tdbDescClient"), NuloTexto(rsClientes.value("cf_nome")));
  RetornoFormAtivo::Escreve(chamador_, QStringLiteral("tdbDoctoClien"), NuloTexto(rsClientes.value("cf_docto")));
  accept();
}

void frmvenBuscaClient::grdClientes_RowColChange() {
  lblEmpresa->clear();
  if (!rsClientes.isOpen() || rsClientes.Eof() || rsClientes.Bof()) return;
  const QString convenio = NuloTexto(rsClientes.value("con_codigo"));
  if (convenio.isEmpty()) return;
  db::Recordset rs;
  if (!abretabela(rs, QStringLiteral("select con_nome from ") + NomeTabela(QStringLiteral("conveniadas")) +
                          QStringLiteral(" where con_codigo = ?"),
                  cnnBanco, 1, {rsClientes.value("con_codigo")}))
    return;
  if (!rs.Eof()) lblEmpresa->setText(NuloTexto(rs.value("con_nome")));
}

void frmvenBuscaClient::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F7) {
    cmdAtualizar_Click();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmvenBuscaClient::eventFilter(QObject* o, QEvent* e) {
  if (o == grdClientes && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Tab) {
      tdbFone->setFocus();
      return true;
    }
    if (k == Qt::Key_F7) {
      cmdAtualizar_Click();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmvenBuscaClient::done(int r) {
  if (!fechada_) {
    fechada_ = true;
    // No customer name in the caller: no customer was taken.
    if (RetornoFormAtivo::LeTexto(chamador_, QStringLiteral("tdbDescClient")).isEmpty()) {
      RetornoFormAtivo::Escreve(chamador_, QStringLiteral("tdbCodClient"), QString());
      RetornoFormAtivo::Escreve(chamador_, QStringLiteral("tdbDoctoClien"), QString());
    }
  }
  QDialog::done(r);
}
