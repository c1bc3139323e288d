#include "reports/mala/CartasMala.h"

#include "common/TrabalhoSessao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/mailmerge/ConversaoPdf.h"
#include "platform/mailmerge/MalaDireta.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/Abridor.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>

using FuncoesDiv::NomeTabela;

namespace CartasMala {

namespace {

[[noreturn]] void falhaMala(const QString& texto) { throw vb::Error(vb::ErrInvalidCall, texto); }

// A new document's path in the temporary folder, named after the station.
QString arquivoMala(const QString& prefixo, const QString& extensao) {
  return mailmerge::CaminhoTemporario(
      prefixo + QLatin1Char('-') +
          QString(strEstacao).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_")),
      ui::clock().now(), extensao);
}

QString extensaoMala(const QString& modelo) {
  mailmerge::Formato formato;
  QString erro;
  if (!mailmerge::FormatoModelo(modelo, formato, erro)) falhaMala(erro);
  return formato == mailmerge::Formato::Odt ? QStringLiteral(".odt") : QStringLiteral(".docx");
}

const QString kMarcadosMala = QStringLiteral(" where cf_estacao = ? and cf_status = -1");

}  // namespace

const QList<QPair<QString, QString>>& Marcadores() {
  static const QList<QPair<QString, QString>> m = {
      {QStringLiteral("@nome_cliente"), QStringLiteral("cf_nome")},
      {QStringLiteral("@endereco_cliente"), QStringLiteral("cf_ender")},
      {QStringLiteral("@bairro_cliente"), QStringLiteral("cf_bairro")},
      {QStringLiteral("@Cidade_cliente"), QStringLiteral("cf_cidade")},
      {QStringLiteral("@uf_cliente"), QStringLiteral("cf_uf")},
      {QStringLiteral("@cep_cliente"), QStringLiteral("cf_cep")},
      {QStringLiteral("@cpf_cliente"), QStringLiteral("cf_docto")},
      {QStringLiteral("@nascimento_cliente"), QStringLiteral("cf_nascimento")},
      {QStringLiteral("@rg_cliente"), QStringLiteral("cf_insest")},
  };
  return m;
}

bool HaMarcados() {
  strSql = QStringLiteral("select count(*) from") + NomeTabela(QStringLiteral("spool_mala_direta")) + kMarcadosMala;
  QSqlQuery q = cnnBanco.Run(strSql, {TrabalhoSessao::Chave(QStringLiteral("spool_mala_direta"))});
  return q.next() && q.value(0).toLongLong() > 0;
}

QString CaminhoModelo(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty() || QDir::isAbsolutePath(t)) return t;
  return QDir::cleanPath(ui::App::Path() + QStringLiteral("/") + t);
}

QString TextoCarta(const QVariant& valor) {
  if (vb::IsNull(valor) || vb::IsEmpty(valor) || !valor.isValid()) return {};
  if (valor.metaType().id() == QMetaType::QDateTime) return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
  if (valor.metaType().id() == QMetaType::QDate) return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  const QString t = FuncoesDiv::NuloTexto(valor).trimmed();
  // SQLite hands timestamps back as ISO text.
  static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})([ T].*)?$)"));
  const auto m = iso.match(t);
  if (m.hasMatch()) return m.captured(3) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + m.captured(1);
  return t;
}

int ImprimeCartas(const QString& modelo) {
  strSql = QStringLiteral("select * from") + NomeTabela(QStringLiteral("spool_mala_direta")) + kMarcadosMala +
           QStringLiteral(" order by cf_nome, id");
  QList<QList<QPair<QString, QString>>> cartas;
  {
    QSqlQuery q = cnnBanco.Run(strSql, {TrabalhoSessao::Chave(QStringLiteral("spool_mala_direta"))});
    while (q.next()) {
      QList<QPair<QString, QString>> trocas;
      for (const auto& [marcador, coluna] : Marcadores())
        trocas.append({marcador, TextoCarta(q.record().value(coluna))});
      cartas.append(trocas);
    }
  }
  const QString extensao = extensaoMala(modelo);
  QTemporaryDir pasta;
  if (!pasta.isValid()) falhaMala(QStringLiteral("Não foi possível criar a pasta temporária das cartas."));
  // Every letter written, then all converted in one run of the word processor, then printed
  // in order.
  QStringList documentos;
  QString erro;
  for (const auto& trocas : cartas) {
    const QString documento = pasta.filePath(QStringLiteral("carta%1").arg(documentos.size() + 1)) + extensao;
    if (!mailmerge::Substitui(modelo, trocas, documento, erro)) falhaMala(erro);
    documentos << documento;
    FuncoesDiv::Progresso(double(documentos.size()) / double(cartas.size()) * 50.0);
  }
  if (!mailmerge::ConvertePdfs(documentos, erro)) falhaMala(erro);
  int impressas = 0;
  for (const QString& documento : documentos) {
    print::printDocument(print::defaultPrinter(), documento.left(documento.size() - extensao.size()) + QStringLiteral(".pdf"),
                         QStringLiteral("Carta mala direta %1").arg(impressas + 1));
    ++impressas;
    FuncoesDiv::Progresso(50.0 + double(impressas) / double(cartas.size()) * 50.0);
  }
  return impressas;
}

QString ImprimeEtiquetas(const QString& modelo) {
  strSql = QStringLiteral("select cf_nome as nome, cf_ender as endereco, cf_bairro as bairro, cf_cep as cep, "
                          "cf_cidade as cidade from") +
           NomeTabela(QStringLiteral("spool_mala_direta")) + kMarcadosMala + QStringLiteral(" order by id");
  static const char* campos[] = {"nome", "endereco", "bairro", "cep", "cidade"};
  QList<mailmerge::Registro> registros;
  {
    QSqlQuery q = cnnBanco.Run(strSql, {TrabalhoSessao::Chave(QStringLiteral("spool_mala_direta"))});
    while (q.next()) {
      mailmerge::Registro r;
      for (int i = 0; i < 5; ++i) r.append({QString::fromLatin1(campos[i]), TextoCarta(q.value(i))});
      registros.append(r);
    }
  }
  const QString documento = arquivoMala(QStringLiteral("EtiquetasMala"), extensaoMala(modelo));
  QString erro;
  if (!mailmerge::Mescla(modelo, registros, documento, erro)) falhaMala(erro);
  if (!ui::abridor().abre(documento))
    falhaMala(QStringLiteral("Não foi possível abrir o documento ") + documento + QStringLiteral("."));
  return documento;
}

}  // namespace CartasMala
