-- The government pharmacy programme: its two work tables, now one request per station (the
-- request rows and the reply rows of each station apart), and the lasting record of confirmed
-- authorisations, shared by every station. The earlier stubs are rebuilt in full; their rows
-- are kept.
create table spool_farmaciapopularpre_nova (
  id             {{AUTO_ID}},
  prod_codigo    varchar(20),
  descricao      varchar(100),
  qtd_solicitada varchar(5),
  posologia      varchar(5),
  preco          varchar(15),
  pre_c_desc     varchar(20),
  estacao        varchar(30)
);
insert into spool_farmaciapopularpre_nova (prod_codigo) select prod_codigo from spool_farmaciapopularpre;
drop table spool_farmaciapopularpre;
alter table spool_farmaciapopularpre_nova rename to spool_farmaciapopularpre;
create index spool_farmaciapopularpre_estacao on spool_farmaciapopularpre (estacao);

create table spool_farmaciapopularconfirma_nova (
  id                  {{AUTO_ID}},
  prod_codigo         varchar(20),
  descricao           varchar(100),
  qtd_autorizada      varchar(5),
  valor_parc_aut_gov  numeric(19,4),
  valor_parc_paciente numeric(19,4),
  cod_ret_med         varchar(4),
  descricao_ret_med   varchar(200),
  datasus             varchar(19),
  estacao             varchar(30)
);
insert into spool_farmaciapopularconfirma_nova (prod_codigo, valor_parc_paciente)
  select prod_codigo, valor_parc_paciente from spool_farmaciapopularconfirma;
drop table spool_farmaciapopularconfirma;
alter table spool_farmaciapopularconfirma_nova rename to spool_farmaciapopularconfirma;
create index spool_farmaciapopularconfirma_estacao on spool_farmaciapopularconfirma (estacao);

create table spool_farmaciapopularestorno_nova (
  id          {{AUTO_ID}},
  prod_codigo varchar(20),
  datasus     varchar(20),
  descricao   varchar(100),
  npedido     varchar(20),
  qtd         varchar(5),
  pre_c_desc  numeric(19,4),
  data        timestamp,
  parc_ms     numeric(19,4),
  cpf_benef   varchar(14)
);
insert into spool_farmaciapopularestorno_nova (datasus, pre_c_desc, parc_ms, cpf_benef)
  select datasus, pre_c_desc, parc_ms, cpf_benef from spool_farmaciapopularestorno;
drop table spool_farmaciapopularestorno;
alter table spool_farmaciapopularestorno_nova rename to spool_farmaciapopularestorno;
create index spool_farmaciapopularestorno_datasus on spool_farmaciapopularestorno (datasus);

-- Controlled-medicine sale records for the national register, and its code lists (rows from
-- outside the system).
create table sngpc_vendas (
  emp_codigo       smallint not null,
  est_codigo       smallint not null,
  ven_seq          integer not null,
  ven_tp_receita   integer,
  ven_num_not      varchar(10),
  ven_presc_dt     timestamp,
  ven_presc_nome   varchar(50),
  ven_presc_numero varchar(20),
  ven_presc_cp     integer,
  ven_presc_uf     integer,
  ven_uso          integer,
  ven_comp_td      integer,
  ven_comp_oe      integer,
  ven_comp_docto   varchar(30),
  ven_comp_nome    varchar(80),
  ven_comp_uf      integer,
  prod_codigo      varchar(20),
  ven_med_qtde     integer,
  ven_med_lote     varchar(20),
  ven_data         timestamp,
  ven_status       varchar(1),
  ven_ms           varchar(20),
  primary key (emp_codigo, est_codigo, ven_seq)
);
create table sngpc_tabelas (
  tab_seq       integer not null primary key,
  tab_tipo      integer,
  tab_codigo    varchar(20),
  tab_descricao varchar(100)
);
create index sngpc_tabelas_tipo on sngpc_tabelas (tab_tipo, tab_codigo);
