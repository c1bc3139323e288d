-- The laboratory benefit programme (TrnCentre client): the product list of a request and the
-- pre-authorised products, both kept per station; the approved sales with their products,
-- the granted vouchers and the accepted cancellations. NSUs are stored as the number without
-- leading zeros; amounts as exact decimals. The earlier stub of the sale items is rebuilt in
-- full and its rows kept.
create table novartis_medicamentos (
  id          {{AUTO_ID}},
  prod_codigo varchar(20),
  prod_descr  varchar(100),
  qtd         integer,
  reservado1  varchar(20),
  reservado2  varchar(20),
  pre_liquido numeric(19,4),
  pre_bruto   numeric(19,4),
  ajuste_porc numeric(19,4),
  complemento varchar(30),
  estacao     varchar(30)
);
create index novartis_medicamentos_estacao on novartis_medicamentos (estacao);

create table novartis_pre (
  id             {{AUTO_ID}},
  prod_codigo    varchar(20),
  prod_descr     varchar(100),
  qtd            integer,
  pre_bruto      numeric(19,4),
  pre_liquido    numeric(19,4),
  vl_estab_rec   numeric(19,4),
  vl_adicional   numeric(19,4),
  stt_prod       varchar(5),
  stt_prod_descr varchar(200),
  nsu_adm        varchar(20),
  descr_ope      varchar(30),
  n_cartao_cli   varchar(30),
  stt_venda      varchar(5),
  dd_compl       varchar(30),
  vl_desc        numeric(19,4),
  estacao        varchar(30)
);
create index novartis_pre_cartao on novartis_pre (n_cartao_cli, estacao);

create table novartis_efetivado (
  id              {{AUTO_ID}},
  nsu_adm         varchar(20),
  lote            varchar(10),
  cod_autorizacao varchar(6),
  pre_liq         numeric(19,4),
  vl_rec_loja     numeric(19,4),
  n_cartao_cli    varchar(30),
  data            timestamp,
  descr_ope       varchar(30)
);
create index novartis_efetivado_nsu on novartis_efetivado (nsu_adm);

create table novartis_efetivado_itens_nova (
  id             {{AUTO_ID}},
  nsu_adm        varchar(20),
  prod_codigo    varchar(20),
  prod_descr     varchar(100),
  qtd            integer,
  pre_bruto      numeric(19,4),
  pre_liq        numeric(19,4),
  vl_rec_loja    numeric(19,4),
  vl_desc        numeric(19,4),
  stt_prod       integer,
  stt_prod_descr varchar(200),
  n_cartao_cli   varchar(30),
  data           timestamp
);
insert into novartis_efetivado_itens_nova (nsu_adm, prod_codigo) select nsu_adm, prod_codigo from novartis_efetivado_itens;
drop table novartis_efetivado_itens;
alter table novartis_efetivado_itens_nova rename to novartis_efetivado_itens;
create index novartis_efetivado_itens_nsu on novartis_efetivado_itens (nsu_adm);

create table novartis_beneficio (
  id              {{AUTO_ID}},
  seq_autorizador varchar(6),
  nsu_adm         varchar(20),
  operadora       varchar(30),
  vl_vale         numeric(19,4),
  campo_007       varchar(14),
  campo_014       varchar(10),
  campo_013       varchar(6),
  cartao          varchar(30),
  data_vale       timestamp
);
create index novartis_beneficio_nsu on novartis_beneficio (nsu_adm);

create table novartis_cancelamento (
  id           {{AUTO_ID}},
  prod_codigo  varchar(20),
  prod_descr   varchar(100),
  pre_bruto    numeric(19,4),
  pre_liq      numeric(19,4),
  vl_rec_prod  numeric(19,4),
  qtd          integer,
  pre_liq_vend numeric(19,4),
  pre_aut_canc varchar(6),
  nsu_adm_vend varchar(20),
  nsu_adm_canc varchar(20),
  descr_ope    varchar(30),
  n_cartao_cli varchar(30),
  data         timestamp,
  data_canc    timestamp
);
create unique index novartis_cancelamento_nsu on novartis_cancelamento (nsu_adm_vend, nsu_adm_canc);
