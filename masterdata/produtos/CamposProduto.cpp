#include "masterdata/produtos/CamposProduto.h"

#include "common/FuncoesDiv.h"
#include "common/InsercaoEmLote.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/db/EmLista.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSet>
#include <QStringList>

using namespace FuncoesDiv;

namespace Produtos {

const QString kQuebra = QString(QChar(10)) + QChar(13);
const QString kAcerte = QStringLiteral("Acerte e tente novamente!");
const QString kSemLinhas = QStringLiteral("Não existem linhas para esta condição.");
const QString kDinheiro = QStringLiteral("###,###,##0.00");

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

double Numero(const QLineEdit* e) {
  return NumeroDaCaixa(e);
}

vb::Currency Dinheiro(const QLineEdit* e) {
  return DinheiroDaCaixa(e);
}

vb::Currency ComoDinheiro(const QVariant& v) {
  if (Nulo(v)) return {};
  if (v.typeId() == QMetaType::fromType<vb::Currency>().id()) return v.value<vb::Currency>();
  return vb::Currency(v.toDouble());
}

QString Moeda(const vb::Currency& c) { return vb::Format(QVariant::fromValue(c), kDinheiro); }

QDate Data(const QVariant& v) {
  if (Nulo(v)) return {};
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (const auto d = cnnBanco.dateFromText(v.toString())) return d->date();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString TextoData(const QVariant& v) {
  const QDate d = Data(v);
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariant DataDe(const QLineEdit* e) {
  if (const auto* d = qobject_cast<const CaixaData*>(e)) return d->valorVariant();
  const QDate d = QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

QVariant ChaveEscolhida(const QComboBox* c) { return c->currentIndex() < 0 ? QVariant() : c->currentData(); }

void Ponteiro(int p) { ui::screen().setMousePointer(p); }

void Avisa(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

void Falhou(const std::exception& e, const QString& onde, db::Recordset* rs, int cancela) {
  vb::Err().Set(e);
  GravaLogErro(onde);
  Ponteiro(ui::vbDefault);
  MensagemStatus(QString());
  if (!rs) return;
  try {
    CancelaEdicao(*rs, cancela);
  } catch (const std::exception&) {
  }
}

QString Tela::titulo(const char* operacao) const {
  return QString::fromUtf8(operacao) + QStringLiteral(" Tabela ") + tabela;
}

void Tela::achados() const {
  MensagemStatus(QString());
  if (!linhas.Eof()) {
    mostra();
    Ponteiro(ui::vbDefault);
    return;
  }
  Ponteiro(ui::vbDefault);
  Avisa(kSemLinhas, "64", titulo("Procura"));
  ProtocoloBotoes::BotoesNavegacao(linhas);
  legenda();
}

void Tela::atualizados(const QString& confirmacao) const {
  const bool vazio = linhas.Eof();
  if (vazio) {
    Avisa(kSemLinhas, "64", titulo("Procura"));
    limpa();
    codigo->setFocus();
  } else {
    mostra();
  }
  Ponteiro(ui::vbDefault);
  MensagemStatus(vazio ? QString() : confirmacao);
}

void Tela::excluidos(const std::function<bool()>& reabre) const {
  if (linhas.isOpen() && !linhas.Eof()) {
    mostra();
    return;
  }
  MensagemStatus(QStringLiteral("Remontando cursor, aguarde ..."));
  if (!reabre()) return;
  MensagemStatus(QString());
  limpa();
  codigo->setFocus();
}

void Tela::recusa(const QString& texto, const char* operacao, bool limpaCaixas) const {
  Avisa(texto + kQuebra + kAcerte + kQuebra + vb::Err().Description, "32", titulo(operacao));
  if (limpaCaixas) limpa();
  codigo->setFocus();
}

void Insere(const QString& tabela, const Colunas& colunas) {
  QStringList nomes, marcas;
  QVariantList valores;
  for (const auto& [c, v] : colunas) {
    nomes << c;
    marcas << QStringLiteral("?");
    valores << v;
  }
  Executa(QStringLiteral("insert into ") + NomeTabela(tabela) + QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) +
              QStringLiteral(") values (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
          valores);
}

namespace {
// "update <tabela> set c = ?, ... where k = ? and ..." and `condicao` with its values.
void atualiza(const QString& tabela, const Colunas& colunas, const Colunas& chave, const QString& condicao = {},
              const QVariantList& valoresCondicao = {}) {
  QStringList sets, onde;
  QVariantList valores;
  for (const auto& [c, v] : colunas) {
    sets << c + QStringLiteral(" = ?");
    valores << v;
  }
  for (const auto& [c, v] : chave) {
    onde << c + QStringLiteral(" = ?");
    valores << v;
  }
  if (!condicao.isEmpty()) onde << condicao;
  Executa(QStringLiteral("update ") + NomeTabela(tabela) + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(" where ") + onde.join(QStringLiteral(" and ")),
          valores + valoresCondicao);
}
}  // namespace

void Atualiza(const QString& tabela, const Colunas& colunas, const Colunas& chave) { atualiza(tabela, colunas, chave); }

void Insere(gravacao::InsercaoEmLote& lote, const Colunas& colunas) {
  QStringList nomes;
  QVariantList valores;
  for (const auto& [c, v] : colunas) {
    nomes << c;
    valores << v;
  }
  lote.add(nomes, valores);
}

void AtualizaEstabelecimentos(const QString& tabela, const Colunas& colunas, const Colunas& chave,
                              const QVector<Estab>& estabs) {
  // An establishment as the number of its list key (company and establishment, two digits each).
  QVariantList chaves;
  for (const Estab& e : estabs) chaves << e.empresa * 100 + e.estab;
  for (const QVariantList& parte : db::PartesEmLista(cnnBanco, chaves)) {
    QVariantList valores;
    const QString condicao =
        QStringLiteral("est_codigo between 0 and 99 and ") +
        db::EmLista(cnnBanco, QStringLiteral("emp_codigo * 100 + est_codigo"), parte, QStringLiteral("integer"), valores);
    atualiza(tabela, colunas, chave, condicao, valores);
  }
}

void Desfaz(bool& aberta) {
  if (!aberta) return;
  aberta = false;
  try {
    cnnBanco.RollbackTrans();
  } catch (const std::exception&) {
  }
}

QVector<db::Connection::Leitura> LeiturasPrecoBase(const QString& produto) {
  return {{QStringLiteral("select emp_codigo from ") + NomeTabela(QStringLiteral("tab_precos")) +
               QStringLiteral(" where tab_codigo = 1"),
           {}},
          {QStringLiteral("select emp_codigo, est_codigo from ") + NomeTabela(QStringLiteral("precos")) +
               QStringLiteral(" where prod_codigo = ? and tab_codigo = 1"),
           {produto}}};
}

bool GravaPrecosBase(const QVector<Estab>& estabs, const QString& produto, const vb::Currency& valor) {
  // A price belongs to a price table of the company: without table 1 a price typed is
  // refused, and no price (0) writes nothing.
  const QVector<db::Connection::Leitura> leituras = LeiturasPrecoBase(produto);
  strSql = leituras[0].first;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, leituras, lidas)) return false;
  QSet<int> comTabela;
  for (const QVariantList& l : lidas.value(0)) comTabela << l.value(0).toInt();
  QSet<QPair<int, int>> comPreco;
  for (const QVariantList& l : lidas.value(1)) comPreco << qMakePair(l.value(0).toInt(), l.value(1).toInt());
  QVector<Estab> alterados;
  gravacao::InsercaoEmLote novos(QStringLiteral("precos"));
  const Colunas preco = {{QStringLiteral("pre_valor"), QVariant::fromValue(valor)}};
  for (const Estab& e : estabs) {
    if (!comTabela.contains(e.empresa)) {
      if (valor.isZero()) continue;
      Avisa(QStringLiteral("A tabela de preços 1 não está cadastrada para a empresa %1.").arg(e.empresa) + kQuebra +
                QStringLiteral("Cadastre-a em Tabelas de Preços antes de gravar o preço de venda."),
            "48", QStringLiteral("Preços"));
      return false;
    }
    if (comPreco.contains(qMakePair(e.empresa, e.estab)))
      alterados << e;
    else
      Insere(novos, Colunas{{QStringLiteral("emp_codigo"), e.empresa},
                            {QStringLiteral("est_codigo"), e.estab},
                            {QStringLiteral("prod_codigo"), produto},
                            {QStringLiteral("tab_codigo"), 1}} +
                        preco);
  }
  if (!alterados.isEmpty())
    AtualizaEstabelecimentos(QStringLiteral("precos"), preco,
                             {{QStringLiteral("prod_codigo"), produto}, {QStringLiteral("tab_codigo"), 1}}, alterados);
  novos.grava(cnnBanco);
  return true;
}

bool ProcuraPorDescricao(const QString& texto, QLineEdit* codigo, bool soProdutos, const QString& busca) {
  if (texto.trimmed().isEmpty()) return true;
  strSql = QStringLiteral("select prod_codigo from ") + NomeTabela(QStringLiteral("produtos")) +
           QStringLiteral(" where prod_descr_busca like ?") + (soProdutos ? QStringLiteral(" and prod_tipo = 'P'") : QString());
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {QStringLiteral("%") + TextoBusca(texto) + QStringLiteral("%")})) return true;
  const int n = adoRSAux.RecordCount();
  if (n == 1) {
    codigo->setText(NuloTexto(adoRSAux.value(0)));
    return true;
  }
  if (n > 1) {
    if (QWidget* janela = Formularios::Cria(busca)) Formularios::MostraModal(janela);
    return true;
  }
  Avisa(QStringLiteral("Não foi encontrado nenhum produto contendo essa descrição!"), "64", QStringLiteral("Pesquisa"));
  return false;
}

}  // namespace Produtos
