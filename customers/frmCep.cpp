#include "customers/frmCep.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "platform/net/HttpGet.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <QXmlStreamReader>

using namespace FuncoesDiv;

namespace {

// The text between the first opening tag and the first closing tag of an element; nullopt
// when either is missing.
std::optional<QString> elemento(const QString& texto, const QString& nome) {
  const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
  const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
  const qsizetype i = texto.indexOf(abre);
  const qsizetype f = texto.indexOf(fecha);
  if (i < 0 || f < 0 || f < i + abre.size()) return std::nullopt;
  return texto.mid(i + abre.size(), f - i - abre.size());
}

// XML entities of a value read as text.
QString decodifica(const QString& v) {
  QXmlStreamReader x(QStringLiteral("<v>") + v + QStringLiteral("</v>"));
  x.readNextStartElement();
  const QString t = x.readElementText();
  return x.hasError() ? v : t;
}

}  // namespace

frmCep::frmCep(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmCep"));
  setWindowTitle(QStringLiteral("Consulta de Cep..."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* g = new QGridLayout(this);
  TdbCEP = new CaixaMascara(this);
  TdbCEP->setObjectName(QStringLiteral("TdbCEP"));
  TdbCEP->setMascara(Clientes::MascaraCepBrasil);
  TdbCEP->installEventFilter(this);
  auto caixa = [this](const char* nome) { return CaixaTexto(this, nome); };
  tdbCidade = caixa("tdbCidade");
  tdbEnder = caixa("tdbEnder");
  tdbBairro = caixa("tdbBairro");
  tdbuf = caixa("tdbuf");
  tdbCodCid = caixa("tdbCodCid");
  lblProg = new QLabel(this);
  lblProg->setObjectName(QStringLiteral("lblProg"));
  lblProg->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  cmdImportar = new QPushButton(QStringLiteral("&Importar"), this);
  cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
  cmdImportar->setToolTip(QStringLiteral("Importa dados para tela principal"));
  cmdImportar->setAutoDefault(false);
  cmdVoltar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
  cmdVoltar->setToolTip(QStringLiteral("Cancela sem alterar dados na tela principal"));
  cmdVoltar->setAutoDefault(false);
  int r = 0;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"CEP", TdbCEP}, {"Cidade", tdbCidade}, {"Logradouro", tdbEnder}, {"Bairro", tdbBairro},
           {"UF", tdbuf}, {"Cód. Cidade", tdbCodCid}}) {
    g->addWidget(new QLabel(QString::fromUtf8(t), this), r, 0);
    g->addWidget(w, r++, 1);
  }
  g->addWidget(lblProg, r++, 0, 1, 2);
  g->addWidget(cmdImportar, r, 0);
  g->addWidget(cmdVoltar, r, 1);
  connect(cmdImportar, &QPushButton::clicked, this, [this] { cmdImportar_Click(); });
  connect(cmdVoltar, &QPushButton::clicked, this, [this] { cmdVoltar_Click(); });
  Janelas::AjustaTela(this);
  move(x(), 3000 / 15);  // centred, its top at 3000 twips
}

bool frmCep::Importa(const Destino& d) {
  Formularios::MostraModal(Formularios::Cria(QStringLiteral("frmCep")));
  if (strCepCodigo.isEmpty()) return false;
  d.cidade->setText(strCepCidade);
  d.ender->setText(strCepLogradouro);
  d.bairro->setText(strCepBairro);
  if (d.codCid) d.codCid->setText(strCepCodCidade);
  for (CaixaMascara* c : d.ceps)
    if (c) c->setMascara(Clientes::MascaraCepBrasil);
  d.cep->setMascara(Clientes::MascaraCepBrasil);
  if (d.pais) d.pais->setText(strCepPais);
  d.cep->setTexto(strCepCodigo);
  if (!strCepUF.isEmpty()) {
    const short i = IndiceUF(strCepUF);
    const QSignalBlocker b(d.uf);
    d.uf->setCurrentIndex(i);
    if (i < 0) d.uf->setEditText(strCepUF);
  }
  d.ender->setFocus();
  d.ender->end(false);
  return true;
}

QString frmCep::EnderecoServico() { return LeIni(QStringLiteral("Cep"), QStringLiteral("Servidor")).trimmed(); }

void frmCep::limpa() {
  QApplication::processEvents();
  for (QLineEdit* e : {static_cast<QLineEdit*>(TdbCEP), tdbEnder, tdbBairro, tdbuf, tdbCodCid, tdbCidade}) e->clear();
}

void frmCep::PesquisaCep() {
  try {
    QString base = EnderecoServico();
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    QUrl url(base + QStringLiteral("web_cep.php"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("cep"), TdbCEP->valor());
    q.addQueryItem(QStringLiteral("formato"), QStringLiteral("xml"));
    url.setQuery(q);
    lblProg->setText(QStringLiteral("Pesquisando na Web "));
    // The service sends Latin-1, often without saying so.
    const std::optional<net::RespostaHttp> resposta = net::HttpGet(url, 15000, net::SemCodificacao::Windows1252);
    const QString texto = resposta ? resposta->corpo : QString();
    if (!texto.contains(QStringLiteral("</resultado>"))) {
      lblProg->setText(QStringLiteral("Página fora do ar!"));
      limpa();
      return;
    }
    const QString resultado = elemento(texto, QStringLiteral("resultado")).value_or(QString()).trimmed();
    bool ok = false;
    const double codigo = resultado.toDouble(&ok);
    if (!ok || codigo == 0) {
      lblProg->setText(QStringLiteral("Cep não encontrado!"));
      limpa();
      return;
    }
    lblProg->clear();
    QLineEdit* destinos[] = {tdbCidade, tdbEnder, tdbBairro, tdbuf};
    const char* nomes[] = {"cidade", "logradouro", "bairro", "uf"};
    for (int i = 0; i < 4; ++i) {
      const std::optional<QString> v = elemento(texto, QString::fromLatin1(nomes[i]));
      if (!v) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Elemento ausente: ") + QString::fromLatin1(nomes[i]));
      destinos[i]->setText(decodifica(*v));
    }
    if (!tdbCidade->text().trimmed().isEmpty()) {
      strSql = QStringLiteral("select cid_codigo from ") + NomeTabela(QStringLiteral("cidades")) +
               QStringLiteral(" where ") + TextoBuscaSQL(QStringLiteral("cid_nome")) + QStringLiteral(" like ?");
      if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {PadraoBusca(tdbCidade->text().trimmed())})) return;
      if (adoRSAux.RecordCount() == 1) {
        tdbCodCid->setText(NuloTexto(adoRSAux.value(0)));
        cmdImportar->setFocus();
        return;
      }
      if (adoRSAux.RecordCount() > 1) {
        cmdImportar->setFocus();
        return;
      }
    }
    tdbCodCid->clear();
    cmdImportar->setFocus();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    strMensagem = QStringLiteral("Erro ao Buscar o Cep na Web");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Pesquisa de CEP");
    Mensagem();
  }
}

void frmCep::cmdImportar_Click() {
  strCepCidade = tdbCidade->text();
  strCepBairro = tdbBairro->text();
  strCepUF = tdbuf->text();
  strCepLogradouro = tdbEnder->text();
  strCepCodigo = TdbCEP->texto();
  strCepCodCidade = tdbCodCid->text();
  strCepPais = QStringLiteral("Brasil");
  accept();
}

void frmCep::cmdVoltar_Click() {
  for (QString* s : {&strCepCidade, &strCepBairro, &strCepUF, &strCepLogradouro, &strCepCodigo, &strCepCodCidade, &strCepPais})
    s->clear();
  QDialog::reject();
}

// Escape or any close but the two buttons: as Cancelar, so no stale result is read.
void frmCep::reject() { cmdVoltar_Click(); }

bool frmCep::eventFilter(QObject* o, QEvent* e) {
  if (o == TdbCEP && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      PesquisaCep();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
