#include "sales/dialogos/frmvenClientes.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Messages.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace FuncoesDiv;

frmvenClientes::frmvenClientes(QWidget* pai) : QDialog(pai), chamador_(objFormAtivo.data()) {
  setObjectName(QStringLiteral("frmvenClientes"));
  setWindowTitle(QStringLiteral("   Pesquisa de clientes"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* l = new QVBoxLayout(this);
  ucsCliFor = new ZeltoBrumo(this);
  ucsCliFor->setObjectName(QStringLiteral("ucsCliFor"));
  ucsCliFor->setCaption(QStringLiteral("Dados do Cliente"));
  l->addWidget(ucsCliFor);
  cmdConsultar = new QPushButton(QStringLiteral("&OK"), this);
  cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
  cmdConsultar->setAutoDefault(false);
  l->addWidget(cmdConsultar, 0, Qt::AlignRight);
  connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
  // Esc closes (QDialog's own key).
  ucsCliFor->setConex(&cnnBanco);
  adjustSize();
  if (const QScreen* tela = QGuiApplication::primaryScreen())
    move(tela->geometry().center() - QPoint(width() / 2, height() / 2));
}

void frmvenClientes::cmdConsultar_Click() {
  const QString docto = ucsCliFor->Docto();
  if (docto.isEmpty()) {
    ui::MsgBox(QStringLiteral("Selecione o cliente! !"), ui::OKOnly);
    return;
  }
  strSql = QStringLiteral("select cf_codigo from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_docto = ?");
  db::Recordset rs;
  if (abretabela(rs, strSql, cnnBanco, 1, {docto}) && !rs.Eof())
    RetornoFormAtivo::Escreve(chamador_, QStringLiteral("tdbEntrada"), NuloTexto(rs.value("cf_codigo")));
  accept();
}
