#include "customers/ZeltoBrumo.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Modals.h"
#include "platform/widgets/ListGrid.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

const QString kColunasBrumo = QStringLiteral(
    "cf_docto, cf_codigo, cf_nome, cf_apelido, cf_insest, cf_ender, cf_bairro, cf_cep, cf_cidade, cf_uf, cf_fone, "
    "cf_status");

// The pick list of the selector: the parties the finder found, one chosen by a double-click
// or Enter; Esc leaves without a choice.
class frmBuscaCliFor : public QDialog {
 public:
  frmBuscaCliFor(db::Recordset& rs, QWidget* pai) : QDialog(pai), rs_(rs) {
    setObjectName(QStringLiteral("frmBuscaCliFor"));
    setWindowTitle(QStringLiteral("Pesquisa de Clientes/Fornecedores"));
    auto* l = new QVBoxLayout(this);
    grdCliFor = new widgets::ListGrid(this);
    grdCliFor->setObjectName(QStringLiteral("grdCliFor"));
    grdCliFor->setLayoutGrade(widgets::LayoutGrade::analisa(QStringLiteral(
        "cf_codigo|Código|67|\ncf_nome|Nome|267|\ncf_docto|Documento|107|\ncf_cidade|Cidade|120|\ncf_uf|UF|30|")));
    grdCliFor->setMantemColunas(true);
    l->addWidget(grdCliFor);
    grdCliFor->Vincula(&rs_);
    connect(grdCliFor, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    connect(grdCliFor, &widgets::ListGrid::teclaEnter, this, [this] { accept(); });
  }
  widgets::ListGrid* grdCliFor;

 private:
  db::Recordset& rs_;
};

bool soDocumentoBrumo(const QString& t) {
  bool digito = false;
  for (QChar c : t) {
    if (c.isDigit())
      digito = true;
    else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char(' '))
      return false;
  }
  return digito;
}

void semLinhasBrumo() {
  strMensagem = QStringLiteral("Não existem linhas para esta condição.");
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Procura Tabela clifor");
  Mensagem();
}

}  // namespace

ZeltoBrumo::ZeltoBrumo(QWidget* pai) : QWidget(pai) {
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  fraCliFor = new QGroupBox(this);
  fraCliFor->setObjectName(QStringLiteral("fraCliFor"));
  raiz->addWidget(fraCliFor);
  auto* g = new QGridLayout(fraCliFor);
  txtCodigo = CaixaTexto(this, "txtCodigo", 20);
  txtNome = CaixaTexto(this, "txtNome", 60);
  txtDocto = CaixaTexto(this, "txtDocto", 18);
  txtInscEst = CaixaTexto(this, "txtInscEst", 20);
  txtEndereco = CaixaTexto(this, "txtEndereco", 40);
  txtBairro = CaixaTexto(this, "txtBairro", 20);
  txtCep = CaixaTexto(this, "txtCep", 9);
  txtCidade = CaixaTexto(this, "txtCidade", 30);
  txtUF = CaixaTexto(this, "txtUF", 2);
  txtFone = CaixaTexto(this, "txtFone", 15);
  cmdBusca = new QToolButton(this);
  cmdBusca->setObjectName(QStringLiteral("cmdBusca"));
  cmdBusca->setText(QStringLiteral("..."));
  cmdBusca->setFocusPolicy(Qt::NoFocus);
  auto rotulo = [this](const char* texto) { return new QLabel(QString::fromUtf8(texto), this); };
  g->addWidget(rotulo("Código"), 0, 0);
  g->addWidget(txtCodigo, 0, 1);
  g->addWidget(rotulo("Nome"), 0, 2);
  g->addWidget(txtNome, 0, 3, 1, 3);
  g->addWidget(cmdBusca, 0, 6);
  g->addWidget(rotulo("CPF/CNPJ"), 0, 7);
  g->addWidget(txtDocto, 0, 8);
  g->addWidget(rotulo("Endereço"), 1, 0);
  g->addWidget(txtEndereco, 1, 1, 1, 3);
  g->addWidget(rotulo("Bairro"), 1, 4);
  g->addWidget(txtBairro, 1, 5, 1, 2);
  g->addWidget(rotulo("I.E./R.G."), 1, 7);
  g->addWidget(txtInscEst, 1, 8);
  g->addWidget(rotulo("Cidade"), 2, 0);
  g->addWidget(txtCidade, 2, 1, 1, 2);
  g->addWidget(rotulo("UF"), 2, 3);
  g->addWidget(txtUF, 2, 4);
  g->addWidget(rotulo("CEP"), 2, 5);
  g->addWidget(txtCep, 2, 6);
  g->addWidget(rotulo("Fone"), 2, 7);
  g->addWidget(txtFone, 2, 8);
  setFocusProxy(txtNome);
  // Tab enters at the name (the proxy) and then runs through every box: the code, the document,
  // and the rows below as they read, left to right.
  QLineEdit* anterior = txtNome;
  for (QLineEdit* e : {txtCodigo, txtDocto, txtEndereco, txtBairro, txtInscEst, txtCidade, txtUF, txtCep, txtFone}) {
    setTabOrder(anterior, e);
    anterior = e;
  }
  for (QLineEdit* e : {txtCodigo, txtNome, txtDocto}) e->installEventFilter(this);
  for (QLineEdit* e : {txtCodigo, txtNome, txtDocto, txtInscEst, txtEndereco, txtBairro, txtCep, txtCidade, txtUF, txtFone})
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      if (docto_.isEmpty()) return;
      // Typing over a chosen party starts a new search or a typed buyer.
      const QString typed = e->text();
      solta();
      e->setText(typed);
    });
  connect(cmdBusca, &QToolButton::clicked, this, [this] {
    Busca(txtNome->text().trimmed().isEmpty() ? txtDocto->text() : txtNome->text());
  });
  atualizaEdicao();
}

void ZeltoBrumo::setConex(db::Connection* conexao, bool sqlServer) {
  conex_ = conexao;
  sqlServer_ = sqlServer;
}

QString ZeltoBrumo::caption() const { return fraCliFor->title(); }
void ZeltoBrumo::setCaption(const QString& caption) { fraCliFor->setTitle(caption); }

void ZeltoBrumo::setSemcadastro(bool aceita) {
  semCadastro_ = aceita;
  atualizaEdicao();
}

void ZeltoBrumo::setFaixaStatus(std::optional<int> minimo, std::optional<int> maximo) {
  statusMin_ = minimo;
  statusMax_ = maximo;
}

QString ZeltoBrumo::Codigo() const { return txtCodigo->text(); }
QString ZeltoBrumo::Nome() const { return txtNome->text(); }
QString ZeltoBrumo::CNPJ() const { return txtDocto->text(); }
QString ZeltoBrumo::InscEst() const { return txtInscEst->text(); }
QString ZeltoBrumo::Endereco() const { return txtEndereco->text(); }
QString ZeltoBrumo::Bairro() const { return txtBairro->text(); }
qint64 ZeltoBrumo::Cep() const { return SoNumeros(txtCep->text()).left(18).toLongLong(); }
QString ZeltoBrumo::Cidade() const { return txtCidade->text(); }
QString ZeltoBrumo::UF() const { return txtUF->text(); }
QString ZeltoBrumo::Fone() const { return txtFone->text(); }

void ZeltoBrumo::escreve(QLineEdit* e, const QString& t) {
  if (!docto_.isEmpty()) solta();
  e->setText(t);
}
void ZeltoBrumo::setNome(const QString& t) { escreve(txtNome, t); }
void ZeltoBrumo::setCNPJ(const QString& t) { escreve(txtDocto, t); }
void ZeltoBrumo::setInscEst(const QString& t) { escreve(txtInscEst, t); }
void ZeltoBrumo::setEndereco(const QString& t) { escreve(txtEndereco, t); }
void ZeltoBrumo::setBairro(const QString& t) { escreve(txtBairro, t); }
void ZeltoBrumo::setCep(qint64 cep) { escreve(txtCep, cep == 0 ? QString() : Clientes::FormataCep(cep, true)); }
void ZeltoBrumo::setCidade(const QString& t) { escreve(txtCidade, t); }
void ZeltoBrumo::setUF(const QString& t) { escreve(txtUF, t); }
void ZeltoBrumo::setFone(const QString& t) { escreve(txtFone, t); }

void ZeltoBrumo::Limpa() {
  docto_.clear();
  for (QLineEdit* e : {txtCodigo, txtNome, txtDocto, txtInscEst, txtEndereco, txtBairro, txtCep, txtCidade, txtUF, txtFone})
    e->clear();
  atualizaEdicao();
}

void ZeltoBrumo::solta() {
  if (docto_.isEmpty()) return;
  Limpa();
}

void ZeltoBrumo::atualizaEdicao() {
  // A chosen party's data are shown, not edited; a typed buyer's are typed here.
  const bool digita = semCadastro_ && docto_.isEmpty();
  for (QLineEdit* e : {txtInscEst, txtEndereco, txtBairro, txtCep, txtCidade, txtUF, txtFone}) e->setReadOnly(!digita);
}

void ZeltoBrumo::mostra(db::Recordset& rs) {
  mostra([&rs](const char* c) { return rs.value(QString::fromLatin1(c)); });
}

void ZeltoBrumo::mostra(const std::function<QVariant(const char*)>& valor) {
  docto_ = NuloTexto(valor("cf_docto"));
  txtCodigo->setText(NuloTexto(valor("cf_codigo")));
  txtNome->setText(NuloTexto(valor("cf_nome")));
  txtDocto->setText(docto_);
  txtInscEst->setText(NuloTexto(valor("cf_insest")));
  txtEndereco->setText(NuloTexto(valor("cf_ender")));
  txtBairro->setText(NuloTexto(valor("cf_bairro")));
  txtCep->setText(Clientes::FormataCep(valor("cf_cep"), true));
  txtCidade->setText(NuloTexto(valor("cf_cidade")));
  txtUF->setText(NuloTexto(valor("cf_uf")));
  txtFone->setText(NuloTexto(valor("cf_fone")));
  atualizaEdicao();
}

std::pair<QString, QVariantList> ZeltoBrumo::LeituraDocto(const QString& docto) const {
  return {QStringLiteral("select ") + kColunasBrumo + QStringLiteral(" from ") + NomeTabela(tabela_) +
              QStringLiteral(" where cf_docto = ?"),
          {docto.trimmed()}};
}

void ZeltoBrumo::setDocto(const QString& docto) {
  const QString d = docto.trimmed();
  if (d.isEmpty() || d == QLatin1String("0")) {
    solta();
  } else {
    QVector<QVector<QVariantList>> lidas;
    const bool lido = conex_ && abreLeituras(*conex_, {LeituraDocto(d)}, lidas);
    if (lido && !lidas[0].isEmpty()) {
      static const QStringList colunas = kColunasBrumo.split(QStringLiteral(", "));
      const QVariantList& linha = lidas[0].first();
      mostra([&linha](const char* c) { return linha.value(int(colunas.indexOf(QLatin1String(c)))); });
    } else {
      solta();
      docto_ = d;
      txtDocto->setText(d);
      atualizaEdicao();
    }
  }
  emit Selecionado();
}

void ZeltoBrumo::setCodigo(const QString& codigo) {
  const QString c = codigo.trimmed();
  if (c.isEmpty() || c == QLatin1String("0")) {
    solta();
    txtCodigo->clear();
    return;
  }
  db::Recordset rs;
  if (conex_ && abretabela(rs, QStringLiteral("select ") + kColunasBrumo + QStringLiteral(" from ") +
                                   NomeTabela(tabela_) + QStringLiteral(" where cf_codigo = ?"),
                           *conex_, 1, {c}) &&
      !rs.Eof()) {
    mostra(rs);
    emit Selecionado();
    return;
  }
  solta();
  txtCodigo->setText(c);
}

QString ZeltoBrumo::condicaoStatus(QVariantList& valores) const {
  QString s;
  if (statusMin_) {
    s += QStringLiteral(" and cf_status >= ?");
    valores << *statusMin_;
  }
  if (statusMax_) {
    s += QStringLiteral(" and cf_status <= ?");
    valores << *statusMax_;
  }
  if (!condicao_.trimmed().isEmpty()) s += QStringLiteral(" and (") + condicao_ + QStringLiteral(")");
  return s;
}

bool ZeltoBrumo::Procura(const QString& texto, db::Recordset& rs) const {
  if (!conex_) return false;
  const QString t = texto.trimmed();
  QString sql = QStringLiteral("select ") + kColunasBrumo + QStringLiteral(" from ") +
                NomeTabela(tabela_) + QStringLiteral(" where ");
  QVariantList valores;
  if (soDocumentoBrumo(t)) {
    sql += QStringLiteral("replace(replace(replace(cf_docto, '.', ''), '-', ''), '/', '') like ?");
    valores << SoNumeros(t) + QStringLiteral("%");
  } else {
    // Through the name's search copy: typed without accents, in any case.
    sql += QStringLiteral("cf_nome_busca like ?");
    valores << QStringLiteral("%") + TextoBusca(t) + QStringLiteral("%");
  }
  sql += condicaoStatus(valores) + QStringLiteral(" order by cf_nome");
  return abretabela(rs, sql, *conex_, 1, valores);
}

bool ZeltoBrumo::Busca(const QString& texto) {
  if (texto.trimmed().isEmpty()) return false;
  db::Recordset rs;
  if (!Procura(texto, rs)) return false;
  if (rs.Eof()) {
    if (semCadastro_) return false;
    semLinhasBrumo();
    return false;
  }
  if (rs.RecordCount() > 1) {
    rs.MoveFirst();
    frmBuscaCliFor lista(rs, this);
    if (ui::modals().exec(lista) != QDialog::Accepted || rs.Eof() || rs.Bof()) return false;
  }
  mostra(rs);
  emit Selecionado();
  return true;
}

bool ZeltoBrumo::BuscaCodigo(const QString& codigo) {
  const QString c = codigo.trimmed().toUpper();
  if (c.isEmpty() || !conex_) return false;
  QVariantList valores{c};
  const QString sql = QStringLiteral("select ") + kColunasBrumo + QStringLiteral(" from ") +
                      NomeTabela(tabela_) + QStringLiteral(" where cf_codigo = ?") +
                      condicaoStatus(valores);
  db::Recordset rs;
  if (!abretabela(rs, sql, *conex_, 1, valores)) return false;
  if (rs.Eof()) {
    semLinhasBrumo();
    return false;
  }
  mostra(rs);
  emit Selecionado();
  return true;
}

bool ZeltoBrumo::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      auto* caixa = static_cast<QLineEdit*>(o);
      const bool vazia = caixa->text().trimmed().isEmpty();
      bool achou = false;
      if (o == txtCodigo)
        achou = BuscaCodigo(txtCodigo->text());
      else if (o == txtNome || o == txtDocto)
        achou = Busca(caixa->text());
      if (enterAvanca_ && (achou || vazia)) {
        QWidget* daqui = QApplication::focusWidget() ? QApplication::focusWidget() : caixa;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(daqui, &tab);
      }
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}
