#include "reports/comissao/CartasComissao.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

#include "common/FuncoesDiv.h"
#include "common/InsercaoEmLote.h"
#include "common/Sessao.h"
#include "platform/db/EmLista.h"
#include "platform/db/Recordset.h"
#include "platform/mailmerge/ConversaoPdf.h"
#include "platform/mailmerge/MalaDireta.h"
#include "platform/ui/Abridor.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"
#include "reports/DesenhoVendas.h"
#include "reports/comissao/ComissaoVendas.h"

using namespace FuncoesDiv;

namespace CartasComissao {

namespace {

[[noreturn]] void falhaCc(const QString& descricao) { throw vb::Error(vb::ErrInvalidCall, descricao); }

vb::Currency moedaCc(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::Double) return vb::Currency(v.toDouble());
  return vb::Currency::parse(v.toString());
}

QString textoOuCc(const QVariant& v, const QString& nulo) { return v.isNull() ? nulo : v.toString(); }

void apagaCartasCc() {
  strCmd = "delete from" + NomeTabela("spool_carta_rec") + "where estacao = ?";
  cnnBanco.Execute(strCmd, {Sessao::EstacaoRelatorio()});
}

// Fills the station's letter rows; false when a query could not be opened (told).
bool preencheCartasCc(const QString& ini, const QString& fin, int vendedor) {
  apagaCartasCc();
  Comissao::Filtro f = Comissao::FiltroSessao(ini, fin, vendedor);
  f.porNota = false;
  QVariantList valores;
  strSql = Comissao::SelecaoComissao(f, valores);
  Progresso(0);
  if (Comissao::GravaSpool(strSql, valores) < 0) return false;
  Progresso(101);

  QVariantList v;
  strSql = Comissao::FontePorCodigo(v);
  db::Recordset vendedores;
  if (!abretabela(vendedores, strSql, cnnBanco, 0, v)) return false;
  Progresso(0);
  const int n = vendedores.RecordCount();
  strSql = "select est_cgc, est_insest, est_fantasia from" + NomeTabela("estabelecimentos") +
           "where emp_codigo = ? and est_codigo = ?";
  db::Recordset est;
  if (!abretabela(est, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab)})) return false;
  if (est.Eof())
    falhaCc(QStringLiteral("O estabelecimento %1 da empresa %2 não está cadastrado.").arg(intEstab).arg(intEmpresa));
  // Every salesperson's deduction and name at once, the letters' rows written together.
  QHash<int, Comissao::Deducao> deducoes;
  if (!Comissao::LeDeducoes({ini, fin, 0, false, true}, deducoes)) return false;
  QVariantList codigos;
  for (; !vendedores.Eof(); vendedores.MoveNext()) codigos << vendedores.value("col_codigo").toInt();
  QHash<int, std::pair<QVariant, QVariant>> nomes;
  for (const QVariantList& parte : db::PartesEmLista(cnnBanco, codigos)) {
    QVariantList valores{int(intEmpresa)};
    strSql = "select col_codigo, col_nome, col_rg from" + NomeTabela("colaboradores") + "where emp_codigo = ? and " +
             db::EmLista(cnnBanco, QStringLiteral("col_codigo"), parte, QStringLiteral("integer"), valores);
    db::Recordset col;
    if (!abretabela(col, strSql, cnnBanco, 1, valores)) return false;
    for (; !col.Eof(); col.MoveNext()) nomes.insert(col.value(0).toInt(), {col.value(1), col.value(2)});
  }
  gravacao::InsercaoEmLote cartas(QStringLiteral("spool_carta_rec"));
  const QStringList colunas{"estacao", "col_nome", "rg", "cgc", "insc_est", "empresa", "dataini", "datafin",
                            "valorvend", "valorcomi"};
  int i = 0;
  for (vendedores.MoveFirst(); !vendedores.Eof(); vendedores.MoveNext(), ++i) {
    Progresso(n > 0 ? double(i) / n * 100 : 0);
    const int codigo = vendedores.value("col_codigo").toInt();
    const Comissao::Deducao d = deducoes.value(codigo);
    const vb::Currency venda = moedaCc(vendedores.value("total")) - moedaCc(d.total);
    const vb::Currency comissao = moedaCc(vendedores.value("comissao")) - moedaCc(d.comissao);
    const auto col = nomes.constFind(codigo);
    if (col == nomes.constEnd())
      falhaCc(QStringLiteral("O vendedor %1 não está cadastrado na empresa %2.").arg(codigo).arg(intEmpresa));
    cartas.add(colunas,
               {Sessao::EstacaoRelatorio(), textoOuCc(col->first, QStringLiteral("null")), textoOuCc(col->second, QString()),
                textoOuCc(est.value("est_cgc"), QStringLiteral("null")),
                textoOuCc(est.value("est_insest"), QStringLiteral("null")),
                textoOuCc(est.value("est_fantasia"), QStringLiteral("0")), ini, fin, ValorCarta(venda),
                ValorCarta(comissao)});
  }
  cartas.grava(cnnBanco);
  return true;
}

// The station's letter rows, read back with the station bound.
QList<mailmerge::Registro> leCartasCc() {
  strSql =
      "select estacao, col_nome, rg, cgc, insc_est, empresa, dataini, "
      "datafin, valorvend, valorcomi from" +
      NomeTabela("spool_carta_rec") + "where estacao = ? order by id";
  static const char* nomes[] = {"estacao", "col_nome", "rg",      "cgc",       "insc_est",
                                "empresa", "dataini",  "datafin", "ValorVend", "valorComi"};
  QList<mailmerge::Registro> registros;
  QSqlQuery q = cnnBanco.Run(strSql, {Sessao::EstacaoRelatorio()});
  while (q.next()) {
    mailmerge::Registro r;
    for (int i = 0; i < 10; ++i) r.append({QString::fromLatin1(nomes[i]), q.value(i).toString()});
    registros.append(r);
  }
  return registros;
}

QString mesclaCc(const QList<mailmerge::Registro>& registros) {
  const QString parametro = LeParametro(0, QStringLiteral("40"), true, QString());
  if (parametro.trimmed().isEmpty()) return {};
  const QString modelo =
      QDir::isAbsolutePath(parametro) ? parametro : ui::App::Relative(QStringLiteral("/") + parametro);
  mailmerge::Formato formato;
  QString erro;
  if (!mailmerge::FormatoModelo(modelo, formato, erro)) falhaCc(erro);
  const QString base = mailmerge::CaminhoTemporario(
      QStringLiteral("CartasComissao-") +
          QString(Sessao::EstacaoRelatorio()).replace(QRegularExpression("[^A-Za-z0-9_-]"), "_"),
      ui::clock().now(), QString());
  const QString documento =
      base + (formato == mailmerge::Formato::Odt ? QStringLiteral(".odt") : QStringLiteral(".docx"));
  if (!mailmerge::Mescla(modelo, registros, documento, erro)) falhaCc(erro);
  if (!ui::abridor().abre(documento))
    falhaCc(QStringLiteral("Não foi possível abrir o documento ") + documento + QStringLiteral("."));
  return documento;
}

void terminaCc() {
  ui::screen().setMousePointer(ui::vbDefault);
  Progresso(101);
  MensagemStatus(QString());
}

}  // namespace

QString ValorCarta(vb::Currency valor) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil)
      .toString(valor.round(2, vb::Rounding::HalfAwayFromZero).toDouble(), 'f', 2);
}

QString Emite(const QString& ini, const QString& fin, int vendedor, const QString& janela) {
  MensagemStatus(QStringLiteral("Aguarde ... Selecionando informações."));
  ui::screen().setMousePointer(ui::vbHourglass);
  QString documento;
  try {
    if (!preencheCartasCc(ini, fin, vendedor)) {
      terminaCc();
      return {};
    }
    Progresso(101);
    documento = mesclaCc(leCartasCc());
    if (!documento.isEmpty()) apagaCartasCc();
  } catch (const std::exception& e) {
    if (Cancelado(e)) {
      terminaCc();
      return {};
    }
    vb::Err().Set(e);
    GravaLogErro(janela + QStringLiteral(".cmdCartas_Click"));
    terminaCc();
    strMensagem = QStringLiteral("Não foi possível imprimir todas as cartas.") + QStringLiteral("\n\r") +
                  (dynamic_cast<const vb::Error*>(&e) ? static_cast<const vb::Error&>(e).description()
                                                      : QString::fromUtf8(e.what()));
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Impressão Carta de Cobrança");
    Mensagem();
    return {};
  }
  terminaCc();
  return documento;
}

}  // namespace CartasComissao
