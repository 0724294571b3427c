/*
 * Holds one SQL script, returned as a view over a string literal, that installs in a PostgreSQL
 * database the SQL Server built-ins and the embedded database's strftime and date that translated
 * statements call. Every statement uses create or replace or if not exists, so running the script
 * again over an earlier install only redefines the functions. Each function comes after the
 * functions its body calls, since PostgreSQL checks a SQL function's body when it is created. All
 * time reads go through siq_clock, so one siq.clock setting in a session fixes both getdate and
 * strftime's 'now'.
 */
#include "platform/ado/postgres_functions.h"

namespace siq::ado {

// Plain SQL functions, so PostgreSQL inlines them into the statements that call them; stable,
// not immutable, so an error branch is never folded into a constant when a plan is made.
std::string_view postgresFunctionsSql() {
    // Worked cases: sqlserver_substring('abcdef', 0, 3) starts at greatest(0,1)=1 with length
    // least(0+3, 7)-1=2, giving 'ab', so positions before 1 use up length.
    // sqlserver_decimal(123.456, 4, 2) rounds to 123.46, which reaches 10^(4-2)=100 and raises the
    // overflow error. sqlserver_len('ab  ') is 2 because trailing spaces are trimmed.
    // sqlserver_isnumeric('$1,000.5') is 1, while 'e5' is 0 because the second test needs a digit
    // before the exponent letter. strftime applies modifiers in order, casts any other modifier
    // such as '+1 days' to an interval, and keeps an unknown %x directive as written.
    return R"sql(
create extension if not exists citext;

create or replace function sqlserver_error(message text) returns text
    language plpgsql stable as $$ begin raise exception '%', message; end $$;

-- isnull(): the second value takes the first one's type
create or replace function sqlserver_isnull(a text, b text) returns text
    language sql stable as $$ select coalesce(a, b) $$;
create or replace function sqlserver_isnull(a citext, b citext) returns citext
    language sql stable as $$ select coalesce(a, b) $$;
create or replace function sqlserver_isnull(a text, b bigint) returns text
    language sql stable as $$ select coalesce(a, b::text) $$;
create or replace function sqlserver_isnull(a integer, b integer) returns integer
    language sql stable as $$ select coalesce(a, b) $$;
create or replace function sqlserver_isnull(a bigint, b bigint) returns bigint
    language sql stable as $$ select coalesce(a, b) $$;
create or replace function sqlserver_isnull(a numeric, b numeric) returns numeric
    language sql stable as $$ select coalesce(a, b) $$;
create or replace function sqlserver_isnull(a double precision, b double precision)
    returns double precision language sql stable as $$ select coalesce(a, b) $$;
create or replace function sqlserver_isnull(a timestamp, b integer) returns text
    language sql stable as $$ select coalesce(a::text, b::text) $$;
create or replace function sqlserver_isnull(a timestamp, b timestamp) returns timestamp
    language sql stable as $$ select coalesce(a, b) $$;

create or replace function sqlserver_len(s text) returns bigint
    language sql stable as $$ select length(rtrim(s, ' '))::bigint $$;
create or replace function sqlserver_len(n numeric) returns bigint
    language sql stable as $$ select length(n::text)::bigint $$;

create or replace function sqlserver_right(s text, n bigint) returns text
    language sql stable as $$ select case when n < 0 then
        sqlserver_error('Invalid length parameter passed to the right function.')
        else right(s, least(n, length(s))::int) end $$;
create or replace function sqlserver_left(s text, n bigint) returns text
    language sql stable as $$ select case when n < 0 then
        sqlserver_error('Invalid length parameter passed to the left function.')
        else left(s, least(n, length(s))::int) end $$;
create or replace function sqlserver_substring(s text, start bigint, len bigint) returns text
    language sql stable as $$ select case when len < 0 then
        sqlserver_error('Invalid length parameter passed to the substring function.')
        else substr(s, least(greatest(start, 1), length(s) + 1)::int,
            greatest(least(start::numeric + len, length(s) + 1) - greatest(start, 1), 0)::int)
        end $$;

-- what SQL Server takes for some numeric type: currency sign, thousands commas, a lone sign
create or replace function sqlserver_isnumeric(s text) returns integer
    language sql stable as $$ select case when s is not null and btrim(s) <> '' and
        btrim(s) ~ '^\$?[+-]?\$?[0-9,]*(\.[0-9]*)?([eEdD][+-]?[0-9]+)?$' and
        (btrim(s) !~ '[eEdD]' or btrim(s) ~ '[0-9][.]?[0-9]*[eEdD]') then 1 else 0 end $$;
create or replace function sqlserver_isnumeric(n numeric) returns integer
    language sql stable as $$ select case when n is null then 0 else 1 end $$;

create or replace function sqlserver_int(n numeric) returns bigint
    language sql stable as $$ select trunc(n)::bigint $$;
create or replace function sqlserver_int(n double precision) returns bigint
    language sql stable as $$ select trunc(n)::bigint $$;
create or replace function sqlserver_int(n bigint) returns bigint
    language sql stable as $$ select n $$;
create or replace function sqlserver_int(n integer) returns bigint
    language sql stable as $$ select n::bigint $$;
create or replace function sqlserver_int(s text) returns bigint
    language sql stable as $$ select case
        when btrim(s) = '' then 0
        when btrim(s) ~ '^[+-]?[0-9]+$' then btrim(s)::bigint
        else sqlserver_error('Conversion failed when converting the varchar value ''' || s ||
                             ''' to data type int.')::bigint end $$;

create or replace function sqlserver_decimal(n numeric, p integer, s integer) returns numeric
    language sql stable as $$ select case when abs(round(n, s)) >= 10::numeric ^ (p - s) then
        sqlserver_error('Arithmetic overflow error converting to data type numeric.')::numeric
        else round(n, s) end $$;
create or replace function sqlserver_decimal(t text, p integer, s integer) returns numeric
    language sql stable as $$ select sqlserver_decimal(case
        when btrim(t) ~ '^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$' then btrim(t)::numeric
        else sqlserver_error('Error converting data type varchar to numeric.')::numeric end,
        p, s) $$;

create or replace function sqlserver_float(n double precision) returns double precision
    language sql stable as $$ select n $$;
create or replace function sqlserver_float(t text) returns double precision
    language sql stable as $$ select case
        when btrim(t) ~ '^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$' then btrim(t)::float8
        else sqlserver_error('Error converting data type varchar to float.')::float8 end $$;

-- cast(x as varchar(n)): decimals show their scale ("2.500"), text is cut to n, char pads
create or replace function sqlserver_fit(s text, n integer, pad integer) returns text
    language sql stable as $$ select case
        when length(s) > n then
            sqlserver_error('Arithmetic overflow error converting numeric to data type varchar.')
        when pad = 1 then rpad(s, n) else s end $$;
create or replace function sqlserver_varchar(x numeric, n integer, scale integer, pad integer)
    returns text language sql stable as $$ select sqlserver_fit(
        case when scale >= 0 then round(x, scale)::text else trim_scale(x)::text end, n, pad) $$;
create or replace function sqlserver_varchar(x double precision, n integer, scale integer,
    pad integer) returns text language sql stable as $$ select sqlserver_fit(
        case when scale >= 0 then round(x::numeric, scale)::text else x::text end, n, pad) $$;
create or replace function sqlserver_varchar(x bigint, n integer, scale integer, pad integer)
    returns text language sql stable as $$ select sqlserver_varchar(x::numeric, n, scale, pad) $$;
create or replace function sqlserver_varchar(x integer, n integer, scale integer, pad integer)
    returns text language sql stable as $$ select sqlserver_varchar(x::numeric, n, scale, pad) $$;
create or replace function sqlserver_varchar(x text, n integer, scale integer, pad integer)
    returns text language sql stable as $$ select case when pad = 1 then rpad(left(x, n), n)
        else left(x, n) end $$;
create or replace function sqlserver_varchar(x timestamp, n integer, scale integer, pad integer)
    returns text language sql stable as $$
        select sqlserver_varchar(to_char(x, 'YYYY-MM-DD HH24:MI:SS'), n, scale, pad) $$;

-- The one clock: the program's pinned time (siq.clock, seconds since the epoch) when it holds
-- its clock still, else the server's.
create or replace function siq_clock() returns timestamptz language sql stable as $$
    select coalesce(to_timestamp(nullif(current_setting('siq.clock', true), '')::bigint), now()) $$;

create or replace function sqlserver_getdate() returns timestamp(0)
    language sql stable as $$ select siq_clock()::timestamp(0) $$;

-- strftime(format, 'now' or a time text, modifiers...): what statements written for the
-- embedded database use to name a day ('localtime', '+N days' and the like)
create or replace function strftime(fmt text, at text, variadic modifiers text[] default '{}')
    returns text language plpgsql stable as $$
declare
    t timestamp := case when lower(at) = 'now' then siq_clock() at time zone 'UTC'
        else at::timestamp end;
    m text;
    out text := '';
    i integer := 1;
    c text;
begin
    foreach m in array modifiers loop
        if lower(m) = 'localtime' then
            t := (t at time zone 'UTC') at time zone current_setting('TimeZone');
        elsif lower(m) = 'utc' then
            t := (t at time zone current_setting('TimeZone')) at time zone 'UTC';
        elsif lower(m) = 'start of day' then
            t := date_trunc('day', t);
        elsif lower(m) = 'start of month' then
            t := date_trunc('month', t);
        else
            t := t + m::interval;
        end if;
    end loop;
    while i <= length(fmt) loop
        c := substr(fmt, i, 1);
        if c = '%' and i < length(fmt) then
            i := i + 1;
            c := substr(fmt, i, 1);
            out := out || case c when 'Y' then to_char(t, 'YYYY') when 'm' then to_char(t, 'MM')
                when 'd' then to_char(t, 'DD') when 'H' then to_char(t, 'HH24')
                when 'M' then to_char(t, 'MI') when 'S' then to_char(t, 'SS')
                when 'j' then to_char(t, 'DDD') when '%' then '%' else '%' || c end;
        else
            out := out || c;
        end if;
        i := i + 1;
    end loop;
    return out;
end $$;

-- date(time text, modifiers...): the day, which reads back as the embedded database's
-- 'yyyy-mm-dd' and can be stored in a date column
create or replace function date(at text, variadic modifiers text[]) returns date
    language sql stable as $$ select strftime('%Y-%m-%d', at, variadic modifiers)::date $$;

-- +: texts join, numbers add
create or replace function sqlserver_add(a text, b text) returns text
    language sql stable as $$ select a || b $$;
create or replace function sqlserver_add(a integer, b integer) returns integer
    language sql stable as $$ select a + b $$;
create or replace function sqlserver_add(a bigint, b bigint) returns bigint
    language sql stable as $$ select a + b $$;
create or replace function sqlserver_add(a numeric, b numeric) returns numeric
    language sql stable as $$ select a + b $$;
create or replace function sqlserver_add(a double precision, b double precision)
    returns double precision language sql stable as $$ select a + b $$;
create or replace function sqlserver_add(a timestamp, b numeric) returns timestamp
    language sql stable as $$ select a + b * interval '1 day' $$;
)sql";
}

}  // namespace siq::ado
