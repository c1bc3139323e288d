#include "sales/counter/JanelaVenda.h"

#include "common/FuncoesDiv.h"
#include "common/MensagemTexto.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/LiberacaoVenda.h"
#include "sales/posting/RegrasPagamento.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

using vb::Currency;

JanelaVenda::JanelaVenda(const CascaVenda& casca, QWidget* parent) : QWidget(parent), casca_(casca) {
  setObjectName(QString::fromLatin1(casca_.nome));
  setProperty("Tag", QString::fromLatin1(casca_.marca));
  if (!casca_.titulo.isEmpty()) setWindowTitle(casca_.titulo);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

JanelaVenda::~JanelaVenda() {
  if (objFormAtivo == this) objFormAtivo = nullptr;
}

void JanelaVenda::mensagem(const QString& texto, const char* botoes, const QString& titulo) {
  FuncoesDiv::Mensagem(texto, botoes, titulo);
}

bool JanelaVenda::recusa(const QString& texto) {
  mensagem(texto, "64", QStringLiteral("Pedidos"));
  strResposta = QStringLiteral("2");
  recusada_ = true;
  return false;
}

void JanelaVenda::foco(QWidget* w) { widgets::Foca(w); }

void JanelaVenda::closeEvent(QCloseEvent* e) {
  if (!casca_.perguntaFecha.isEmpty() && !fechaSemPergunta()) {
    mensagem(casca_.perguntaFecha, "36", QStringLiteral("Pedido"));
    if (strResposta == QLatin1String("7")) {
      e->ignore();
      return;
    }
  }
  aoFechar();
  if (casca_.registros && casca_.registros->isOpen()) casca_.registros->Close();
  FuncoesDiv::MensagemStatus(QString());
  Janelas::RetiraJanela(this);
  if (objFormAtivo == this) objFormAtivo = nullptr;
  e->accept();
}

void JanelaVendaCampos::Primeiro() { ProtocoloBotoes::regprimeiro(registros()); }
void JanelaVendaCampos::Anterior() { ProtocoloBotoes::reganterior(registros()); }
void JanelaVendaCampos::Proximo() { ProtocoloBotoes::regproximo(registros()); }
void JanelaVendaCampos::Ultimo() { ProtocoloBotoes::regultimo(registros()); }

int JanelaVendaCampos::LocNO(QComboBox* lista, bool outraUF, const QString& codigo, const QString& complemento) {
  return RegrasPagamento::LocNO(*lista, outraUF, codigo, complemento);
}

void JanelaVendaCampos::mostraRegistros(const QString& titulo) {
  FuncoesDiv::MensagemStatus(QString());
  ProtocoloBotoes::BotoesNavegacao(registros());
  setWindowTitle(FuncoesDiv::ContaRegistros(registros(), titulo, false));
}

bool JanelaVendaCampos::ChecaLimite() { return LiberacaoVenda::ChecaLimite(ucsCliFor->Docto()); }

void JanelaVendaCampos::naturezaELimite(QComboBox* natureza, QWidget* vendedor) {
  const QString docto = ucsCliFor->Docto();
  if (!RegrasPagamento::EscolheNatureza(*natureza, docto, intEmpresa, RegrasPagamento::SemCadastro::MantemNatureza))
    return;
  if (ucsCliFor->Tag() == QLatin1String("Display")) return;
  ChecaLimite();
  if (!docto.isEmpty()) foco(vendedor);
}

void JanelaVendaCampos::selecionaPeloCodigo(QLineEdit* campo,
                                            std::initializer_list<std::pair<QLineEdit*, QComboBox*>> combos,
                                            std::initializer_list<std::pair<QLineEdit*, QListWidget*>> listas) {
  const int codigo = int(vb::Val(campo->text()));
  for (auto [c, lista] : combos)
    if (c == campo) {
      const int i = Janelas::BuscaItemDataCombo(lista, codigo);
      const QSignalBlocker b(i < 0 ? lista : nullptr);
      lista->setCurrentIndex(i);
      return;
    }
  for (auto [c, lista] : listas)
    if (c == campo) lista->setCurrentRow(Janelas::BuscaItemDataLista(lista, codigo));
}

bool JanelaVendaCampos::passaFoco(QObject* o) {
  static const std::pair<const char*, const char*> passa[] = {
      {"tdbSubProd", "tdbAjusteProd"}, {"tdbTotalProd", "tdbPAICMS"}, {"tdbPBICMS", "tdbPAICMS"},
      {"tdbPVICMS", "tdbPAIPI"},       {"tdbSubtotal", "tdbAjuste"},  {"tdbTotal", "tdbAjuste"}};
  for (auto [de, para] : passa) {
    if (o != numeros_.caixa(QLatin1String(de))) continue;
    QWidget* destino = numeros_.caixa(QLatin1String(para));
    QMetaObject::invokeMethod(this, [this, destino] { foco(destino); }, Qt::QueuedConnection);
    return true;
  }
  return false;
}

bool JanelaVendaCampos::filtraCampos(QObject* o, QEvent* e, const std::function<void(QObject*)>& saida,
                                     std::initializer_list<AcaoCampo> f5, const std::function<bool(QObject*)>& enter) {
  if (e->type() == QEvent::FocusIn) {
    passaFoco(o);
    return false;
  }
  if (e->type() == QEvent::FocusOut) {
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) saida(o);
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  if (tecla == Qt::Key_F5)
    for (const auto& [campo, acao] : f5)
      if (campo == o) {
        acao();
        return true;
      }
  if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
  return enter(o);
}

bool JanelaVendaCampos::vaiPara(QWidget* proximo) {
  if (!proximo) return false;
  foco(proximo);
  return true;
}

void JanelaVendaCampos::mostraCliente(const db::Recordset& r) {
  mostraCliente([&r](const char* c) { return r.value(QString::fromLatin1(c)); });
}

void JanelaVendaCampos::mostraCliente(const std::function<QVariant(const char*)>& r) {
  using FuncoesDiv::NuloTexto;
  ucsCliFor->setCep(qint64(vb::Val(NuloTexto(r("ped_cep")))));
  ucsCliFor->setBairro(NuloTexto(r("ped_bairro")));
  ucsCliFor->setCidade(NuloTexto(r("ped_cidade")));
  ucsCliFor->setCNPJ(NuloTexto(r("ped_cnpj")));
  ucsCliFor->setEndereco(NuloTexto(r("ped_endereco")));
  ucsCliFor->setFone(NuloTexto(r("ped_fone")));
  ucsCliFor->setInscEst(NuloTexto(r("ped_inscricao")));
  ucsCliFor->setNome(NuloTexto(r("ped_cliente")));
  ucsCliFor->setUF(NuloTexto(r("ped_uf")));
  const QString docto = NuloTexto(r("cf_docto"));
  ucsCliFor->setTag(QStringLiteral("Display"));
  ucsCliFor->setDocto(docto == QLatin1String("999.999.999-99") ? QString() : docto);
  ucsCliFor->setTag(QString());
}

void JanelaVendaCampos::procura(const QString& titulo, QWidget* chave, const std::function<PesquisaVenda()>& pesquisa) {
  using namespace FuncoesDiv;
  try {
    ui::screen().setMousePointer(ui::vbHourglass);
    MensagemStatus(QStringLiteral("Definindo chave de pesquisa..."));
    strSql = registros().Source();
    const PesquisaVenda p = pesquisa();
    strSqlProcura = p.sql;
    MensagemStatus(QStringLiteral("Abrindo tabela..."));
    if (!abretabela(registros(), p.sql, cnnBanco, 0, p.valores)) {
      ui::screen().setMousePointer(ui::vbDefault);
      MensagemStatus(QString());
      return;
    }
    MensagemStatus(QString());
    if (registros().Eof()) {
      ui::screen().setMousePointer(ui::vbDefault);
      mensagem(QStringLiteral("Não existem linhas para esta condição."), "64", titulo);
      Limpar();
      foco(chave);
      return;
    }
    Display();
    ui::screen().setMousePointer(ui::vbDefault);
  } catch (const std::exception& e) {
    RegrasVenda::FalhaProcura(e, objectName() + QStringLiteral(".Procurar"), QStringLiteral("32"), titulo);
    Limpar();
    foco(chave);
  }
}

Currency JanelaVendaCampos::valor(const QString& campo) const { return numeros_.valor(campo); }

void JanelaVendaCampos::define(const QString& campo, Currency v) {
  if (CaixaNumero* c = numeros_.caixa(campo)) c->setDinheiro(v);
}

Currency JanelaVendaCampos::unitario(const QString& campo) const { return RegrasVenda::Num(numeros_.tag(campo)); }

Currency JanelaVendaCampos::percentualCondicao() const { return RegrasVenda::Num(numeros_.tag(QStringLiteral("tdbAjuste"))); }

void JanelaVendaCampos::rotulos(const QString& grupo, const QString& texto) {
  for (QLabel* l : grupo == QLatin1String("lblTotal") ? totais_ : subtotais_) l->setText(texto);
}
