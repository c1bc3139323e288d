#include "fiscal/frmGeracaoArquivo.h"

#include "common/FuncoesDiv.h"
#include "fiscal/GeracaoNfp.h"
#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"
#include "platform/widgets/Dimensiona.h"

#include <QFile>
#include <QFormLayout>
#include <QVBoxLayout>

frmGeracaoArquivo::frmGeracaoArquivo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmGeracaoArquivo"));
  setWindowTitle(QStringLiteral("Geração do Arquivo CAT-52"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* campos = new QFormLayout;
  auto caixa = [&](const char* nome, const QString& rotulo, const QString& padrao) {
    auto* c = new QLineEdit(padrao, this);
    c->setObjectName(QString::fromLatin1(nome));
    widgets::DimensionaCaixa(c);  // a fabrication number's 20 characters whole
    campos->addRow(rotulo, c);
    return c;
  };
  txtDataGeracao = caixa("txtDataGeracao", QStringLiteral("Data do Movimento"), {});
  txtReducao = caixa("txtReducao", QStringLiteral("Número Redução Z"), {});
  txtNumFab = caixa("txtNumFab", QStringLiteral("Número de Fabricação"),
                    QString::fromLatin1(ArquivoNfp::TesteNfp::kNumFabricacaoPadrao));
  txtLetraMF = caixa("txtLetraMF", QStringLiteral("Letra MF adicional"), {});
  txtNumUsuario = caixa("txtNumUsuario", QStringLiteral("Número Usuário"), QStringLiteral("01"));
  txtTipoECF = caixa("txtTipoECF", QStringLiteral("Tipo ECF"), QStringLiteral("ECF-IF"));
  txtMarcaECF = caixa("txtMarcaECF", QStringLiteral("Marca ECF"), QStringLiteral("BEMATECH"));
  txtModeloECF = caixa("txtModeloECF", QStringLiteral("Modelo ECF"), QStringLiteral("MP-25 FI"));
  layout->addLayout(campos);
  cmdGerar = new QPushButton(QStringLiteral("Gerar Arquivo"), this);
  cmdGerar->setObjectName(QStringLiteral("cmdGerar"));
  layout->addWidget(cmdGerar);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdGerar, &QPushButton::clicked, this, &frmGeracaoArquivo::cmdGerar_Click);
}

void frmGeracaoArquivo::cmdGerar_Click() {
  arquivoGerado.clear();
  const QString titulo = QStringLiteral("Geração do Arquivo CAT-52");
  const QDate data = QDate::fromString(txtDataGeracao->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!data.isValid()) {
    ui::MsgBox(QStringLiteral("Informe a Data do Movimento no formato dd/mm/aaaa."), ui::OKOnly | ui::Critical, titulo);
    txtDataGeracao->setFocus();
    return;
  }
  bool ok = false;
  const qint64 reducao = txtReducao->text().trimmed().toLongLong(&ok);
  if (!ok || reducao < 0) {
    ui::MsgBox(QStringLiteral("O Número Redução Z deve ser um número."), ui::OKOnly | ui::Critical, titulo);
    txtReducao->setFocus();
    return;
  }
  const qint64 usuario = txtNumUsuario->text().trimmed().toLongLong(&ok);
  if (!ok || usuario < 0 || usuario > 99) {
    ui::MsgBox(QStringLiteral("O Número Usuário deve ser um número de até dois dígitos."), ui::OKOnly | ui::Critical, titulo);
    txtNumUsuario->setFocus();
    return;
  }
  ArquivoNfp::IdentidadeEcfNfp id{txtNumFab->text(), txtLetraMF->text(), txtTipoECF->text(), txtMarcaECF->text(),
                                  txtModeloECF->text(), usuario};
  const QString caminho = ArquivoNfp::TesteNfp::Pasta() + ArquivoNfp::TesteNfp::NomeArquivo(data);
  // Modal to the window with its Cancelar; a cancelled run leaves no file behind.
  bool gerado = false;
  try {
    FuncoesDiv::TrabalhoLongo trabalho(this);
    gerado = ArquivoNfp::TesteNfp::Gera(ArquivoNfp::TesteNfp::Entradas(id, data), data, reducao, caminho);
    if (FuncoesDiv::TrabalhoLongo::Cancelado()) throw vb::Error(vb::ErrCancelado, db::Connection::textoCancelado());
  } catch (const std::exception& e) {
    if (!FuncoesDiv::Cancelado(e)) throw;
    QFile::remove(caminho);
    return;
  }
  if (gerado) arquivoGerado = caminho;
}
